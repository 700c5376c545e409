// `quirvel-cli knacken`: the text as the Modul finder sees it, and the
// finder's answer as the user reads it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "cli/chunked_output.h"
#include "cli/knacken/knacken.h"
#include "cli/letter_codes.h"
#include "cli/platform.h"
#include "cli/text_codec.h"

namespace quirvel::cli {

// The letters of a text and the lengths of their runs, which the finder reads
// in place.
struct Buchstaben {
  LetterCodes codes;
  std::vector<std::size_t> laeufe;

  knacken::Geheimtext geheimtext() const noexcept { return {codes.codes(), laeufe}; }
};

// Checks `bytes` as a text in `encoding` (DecodeError otherwise) and takes
// its letters and runs out.
Buchstaben buchstaben_aus(std::string_view bytes, Encoding encoding);

// Writes the `anzahl` best candidates for the text of `input`, one line
// each: the Modul, a tab, the score, a tab, and the start of that decoding
// with line breaks and tabs as spaces. With `nur_text`, only the best
// decoding, whole, as `dekodieren` writes it. The input's pages are handed
// back while the finder works.
void knacken_ausgabe(platform::Input& input, Encoding encoding, std::size_t anzahl, bool nur_text,
                     ChunkedOutput& output);

}  // namespace quirvel::cli
