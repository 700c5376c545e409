// Reading the input and writing the result, whole and in one piece.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quirvel::cli {

// All bytes of the file `datei`, or of standard input when there is none.
// Throws std::runtime_error with the system's reason when they cannot be read.
std::string read_input(const std::optional<std::string>& datei);

// Writes all of `bytes` to standard output. Throws std::runtime_error with the
// system's reason when they cannot all be written; with SIGPIPE ignored, a
// closed pipe is such a failure too.
void write_output(std::string_view bytes);

}  // namespace quirvel::cli
