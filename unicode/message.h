// The rule for the end of a message a user reads, in an error box or on
// standard error alike: a full stop is added when the message is not empty
// and the code of its last character is greater than that of ".".
#pragma once

#include <string_view>

namespace unicode {

// Whether `message`, in UTF-8 or in UTF-16, gets a full stop.
bool needs_full_stop(std::string_view message) noexcept;
bool needs_full_stop(std::u16string_view message) noexcept;

}  // namespace unicode
