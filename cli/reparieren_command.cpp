#include "cli/reparieren_command.h"

#include "search/reparieren.h"

namespace quirvel::cli {

void reparieren_output(platform::Input& input, pipeline::Encoding encoding,
                       std::optional<std::int32_t> modul, pipeline::ChunkedOutput& output) {
  search::Ciphertext ciphertext(input.bytes(), encoding);
  input.release();
  repair::Repair repair = search::reparieren(ciphertext, modul);
  platform::write_error(search::slip_report(ciphertext, repair));
  search::write_repaired_decoding(ciphertext, repair, output);
}

}  // namespace quirvel::cli
