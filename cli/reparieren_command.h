// `quirvel-cli reparieren`: a ciphertext copied with letters lost or added,
// repaired and decoded.
#pragma once

#include <cstdint>
#include <optional>

#include "cli/platform.h"
#include "pipeline/chunked_output.h"
#include "pipeline/text_codec.h"
#include "search/known_word.h"

namespace quirvel::cli {

// Writes to standard error one line per copying slip found in the text of
// `input` (where it is, what was done), or that none was found, and to
// `output` the decoding of the repaired text as `dekodieren` writes it:
// with `modul`, or with the Modul found as `knacken` finds it. With `wort`, a
// repair whose decoding holds the word is preferred (search::reparieren),
// and standard error says so first where none does.
void reparieren_output(platform::Input& input, pipeline::Encoding encoding,
                       std::optional<std::int32_t> modul,
                       const std::optional<search::KnownWord>& wort,
                       pipeline::ChunkedOutput& output);

}  // namespace quirvel::cli
