// `quirvel-cli knacken`: the Modul finder's answer as the user reads it.
#pragma once

#include <cstddef>
#include <optional>

#include "cli/platform.h"
#include "pipeline/chunked_output.h"
#include "pipeline/text_codec.h"
#include "search/known_word.h"

namespace quirvel::cli {

// Writes the `anzahl` best candidates for the text of `input`, one line
// each: the Modul, a tab, the score, a tab, and the start of that decoding
// (pipeline::decoding_preview). With `text`, only the best decoding,
// whole, as `dekodieren` writes it. With `wort`, the decodings that hold the
// word come first, and standard error says so where none does. The input's
// pages are handed back while the finder works.
void knacken_output(platform::Input& input, pipeline::Encoding encoding, std::size_t anzahl,
                    bool text, const std::optional<search::KnownWord>& wort,
                    pipeline::ChunkedOutput& output);

}  // namespace quirvel::cli
