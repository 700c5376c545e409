// The passes of quirvel-cli kodieren and dekodieren with no work in them, as
// the floor under its time: the input mapped as quirvel-cli maps it and read
// once (its 64-bit words summed), fresh memory for the letter codes and for
// their transposition filled once each, the input's pages handed back, and
// the input written again to standard output through a reused buffer of the
// size quirvel-cli writes in.
//   empty_passes letters utf-8|windows-1252 FILE   prints the letter count
//   empty_passes FILE LETTERS                       the passes
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "pipeline/chunked_output.h"
#include "pipeline/letter_bytes.h"

namespace {

std::size_t count_letters(std::string_view bytes, bool utf8) {
  const unsigned char* data = quirvel::pipeline::unsigned_bytes(bytes);
  std::size_t letters = 0;
  unsigned char before = 0;
  for (unsigned char byte : std::basic_string_view<unsigned char>(data, bytes.size())) {
    std::uint8_t code =
        utf8 ? quirvel::pipeline::utf8_code(before, byte) : quirvel::letter_code[byte];
    letters += code != quirvel::no_letter;
    before = byte;
  }
  return letters;
}

std::uint64_t sum_words(std::string_view bytes) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i + sizeof sum <= bytes.size(); i += sizeof sum) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    sum += word;
  }
  return sum;
}

// Memory as quirvel-cli takes it for the codes: new, not filled before use,
// on huge pages where the system has them (the same operator new).
void fill_fresh(std::size_t size, unsigned char value) {
  std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
  std::memset(block.get(), value, size);
  // Read back, so that the filling is not left out.
  if (size > 0 && block[size / 2] != value) std::abort();
}

bool write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

std::string_view map_file(const char* path) {
  int file = ::open(path, O_RDONLY);
  struct stat status;
  if (file < 0 || ::fstat(file, &status) != 0 || status.st_size == 0) {
    std::cerr << "empty_passes: cannot read " << path << "\n";
    std::exit(1);
  }
  auto size = static_cast<std::size_t>(status.st_size);
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
  ::close(file);
  if (address == MAP_FAILED) std::exit(1);
  return {static_cast<const char*>(address), size};
}

int passes(std::string_view bytes, std::size_t letters) {
  // The sum decides nothing, but must not be left out.
  volatile std::uint64_t sum = sum_words(bytes);
  static_cast<void>(sum);
  ::madvise(const_cast<char*>(bytes.data()), bytes.size(), MADV_DONTNEED);
  fill_fresh(letters, 1);
  fill_fresh(letters, 2);

  bool written = true;
  quirvel::pipeline::ChunkedOutput output(
      [&written](std::string_view chunk) { written = written && write_all(chunk); });
  // Through the buffer, as the second pass writes, not from the mapping.
  for (std::size_t i = 0; i < bytes.size(); i += output.chunk_size()) {
    std::size_t piece = std::min(output.chunk_size(), bytes.size() - i);
    char* place = output.reserve(piece);
    std::memcpy(place, bytes.data() + i, piece);
    output.commit(place + piece);
  }
  output.flush();
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "letters") {
    std::cout << count_letters(map_file(argv[3]), std::string_view(argv[2]) == "utf-8") << "\n";
    return 0;
  }
  if (argc == 3) return passes(map_file(argv[1]), std::strtoull(argv[2], nullptr, 10));
  std::cerr << "usage: empty_passes letters utf-8|windows-1252 FILE | empty_passes FILE LETTERS\n";
  return 2;
}
