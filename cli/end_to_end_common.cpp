/*
 * Holds what the end-to-end runners share: reading and writing whole files in binary mode, so that
 * no line ending is changed, and running the program in a scratch folder of its own.
 */
#include <fstream>
#include <sstream>

#include "cli/end_to_end.h"

namespace quirvel::cli::testing {

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

ScratchFolder::~ScratchFolder() {
  // With an error_code remove_all reports a failure there and does not throw one out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Outcome run_cli(const std::string& arguments, std::string_view input) {
  ScratchFolder folder;
  return run_cli_in(folder.path(), arguments, input);
}

}  // namespace quirvel::cli::testing
