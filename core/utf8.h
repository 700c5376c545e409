// UTF-16 to UTF-8, for texts that leave the program as bytes (messages,
// files, pipes).
#pragma once

#include <string>
#include <string_view>

namespace quirvel {

// Encodes `text` as UTF-8. A surrogate without its partner cannot be
// expressed in UTF-8 and becomes U+FFFD.
std::string to_utf8(std::u16string_view text);

}  // namespace quirvel
