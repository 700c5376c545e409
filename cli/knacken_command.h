// `quirvel-cli knacken`: the Modul finder's answer as the user reads it.
#pragma once

#include <cstddef>

#include "cli/platform.h"
#include "pipeline/chunked_output.h"
#include "pipeline/text_codec.h"

namespace quirvel::cli {

// Writes the `anzahl` best candidates for the text of `input`, one line
// each: the Modul, a tab, the score, a tab, and the start of that decoding
// (pipeline::decoding_preview). With `text`, only the best decoding,
// whole, as `dekodieren` writes it. The input's pages are handed back while
// the finder works.
void knacken_output(platform::Input& input, pipeline::Encoding encoding, std::size_t anzahl,
                    bool text, pipeline::ChunkedOutput& output);

}  // namespace quirvel::cli
