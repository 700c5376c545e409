// `quirvel-cli knacken`: the text as the Modul finder sees it, and the
// finder's answer as the user reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/knacken/knacken.h"
#include "cli/text_codec.h"

namespace quirvel::cli {

// The letters and word runs of a decoded text.
knacken::Geheimtext geheimtext_aus(std::u16string_view text);

// The `anzahl` best candidates, one line each: the Modul, a tab, the score,
// a tab, and the start of that decoding with line breaks and tabs as spaces.
// With `nur_text`, only the best decoding, whole, as `dekodieren` writes it.
std::string knacken_ausgabe(std::u16string_view text, std::size_t anzahl, bool nur_text,
                            Encoding encoding);

}  // namespace quirvel::cli
