// Writes German prose in UTF-8 to a file, as input for the end-to-end
// comparison of quirvel-cli with cp.
//   write_german_text MEBIBYTES FILE
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/german_text.h"
#include "unicode/utf8.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: write_german_text MEBIBYTES FILE\n";
    return 2;
  }
  std::size_t bytes = std::strtoull(argv[1], nullptr, 10) * 1024 * 1024;
  // Umlauts take two bytes in UTF-8, so the prose is made a little too long
  // and cut after its last whole line that fits.
  std::string text = unicode::to_utf8(quirvel::bench::german_prose(bytes));
  text.resize(text.rfind('\n', bytes) + 1);
  std::ofstream file(argv[2], std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file.flush()) {
    std::cerr << "write_german_text: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
