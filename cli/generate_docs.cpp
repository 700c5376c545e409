// quirvel-cli-docs: writes quirvel-cli's documents from cli/options.h.
//
//   quirvel-cli-docs manual PAGE OUTPUT   the manual page from its source
//   quirvel-cli-docs completion OUTPUT    the bash completion
//   quirvel-cli-docs readme README        rewrites the README's synopsis
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/documents.h"

namespace {

std::string read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "manual" && argc == 4) {
      write(argv[3], quirvel::cli::manual_page(read(argv[2])));
    } else if (what == "completion" && argc == 3) {
      write(argv[2], quirvel::cli::bash_completion());
    } else if (what == "readme" && argc == 3) {
      write(argv[2], quirvel::cli::readme_with_synopsis(read(argv[2])));
    } else {
      std::cerr
          << "usage: quirvel-cli-docs manual PAGE OUTPUT | completion OUTPUT | readme README\n";
      return 2;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "quirvel-cli-docs: " << error.what() << "\n";
    return 1;
  }
}
