#include "cli/knacken_command.h"

#include <utility>

#include "search/knacken.h"

namespace quirvel::cli {

void knacken_output(platform::Input& input, pipeline::Encoding encoding, std::size_t anzahl,
                    bool text, pipeline::ChunkedOutput& output) {
  search::Ciphertext ciphertext(input.bytes(), encoding);
  input.release();
  if (text) {
    search::write_best_decoding(std::move(ciphertext), output);
  } else {
    output.append(search::listing(ciphertext, search::knacken(ciphertext, anzahl)));
  }
}

}  // namespace quirvel::cli
