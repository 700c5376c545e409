// `dekodieren --alle` from a ciphertext's bytes to its decoding with every
// Modul of a range, each under a header line, for finding a Modul by eye:
// the road that quirvel-cli takes beside knacken and reparieren.
//
//   search::write_each_decoding(bytes, encoding, 3, 20, output);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pipeline/chunked_output.h"
#include "pipeline/text_codec.h"

namespace quirvel::search {

// The line above each decoding, without its line break: "=== Modul 5 ===",
// and "=== Modul N ===" where the help shows it.
inline std::string modul_header(std::string_view modul) {
  std::string header = "=== Modul ";
  header.append(modul).append(" ===");
  return header;
}

// Writes, for each Modul from `first` to `last`, its header line and the
// decoding as `quirvel-cli dekodieren` writes it with that Modul, followed
// by a line break where the text does not end in one. The letters are
// collected once; `bytes_read` is called when they are (quirvel-cli hands
// the pages of its input back to the system there). Each decoding goes out
// as it is made: holding up to a thousand of a large text could exhaust the
// memory.
void write_each_decoding(std::string_view bytes, pipeline::Encoding encoding, std::int32_t first,
                         std::int32_t last, pipeline::ChunkedOutput& output,
                         const std::function<void()>& bytes_read = {});

}  // namespace quirvel::search
