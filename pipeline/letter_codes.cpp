#include "pipeline/letter_codes.h"

#include <algorithm>
#include <utility>

#include "core/alphabet.h"
#include "pipeline/kernels/kernels.h"
#include "pipeline/letter_bytes.h"
#include "unicode/utf8.h"

namespace quirvel::pipeline {
namespace {

// The second pass goes through the text in stretches whose output, at most
// two bytes per byte of the stretch and 16 bytes written ahead, fits one
// chunk of `output`. A UTF-8 stretch never ends just after C3, so that an
// umlaut's step back over its lead byte stays in the chunk.
void write_stretches(std::string_view text, Encoding encoding, std::span<const std::uint8_t> codes,
                     ChunkedOutput& output) {
  bool utf8 = encoding == Encoding::utf8;
  WritePass write = utf8 ? kernels().write_utf8 : kernels().write_windows1252;
  WritePosition at{nullptr, 0};
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = std::min(text.size(), i + output.chunk_size() / 2 - 9);
    bool after_umlaut_lead = static_cast<unsigned char>(text[end - 1]) == umlaut_lead;
    if (utf8 && end < text.size() && after_umlaut_lead) ++end;
    at.out = output.reserve(utf8 ? output.chunk_size() : end - i);
    at = write(text, i, end, codes, at);
    output.commit(at.out);
    i = end;
  }
}

}  // namespace

LetterCodes transposed(const LetterCodes& letters, std::int32_t modul, Direction direction) {
  LetterCodes moved(letters.size());
  moved.set_size(letters.size());
  Grid(letters.size(), modul).transpose(letters.data(), moved.data(), direction);
  return moved;
}

LetterCodes collect_letters(std::string_view bytes, Encoding encoding) {
  // A text has at most as many letters as bytes. The room beyond its letters
  // is never touched, so the system never has to provide it.
  LetterCodes letters(bytes.size());
  const Kernels& kernel = kernels();
  Collected collected = encoding == Encoding::utf8
                            ? kernel.collect_utf8(bytes, letters.data())
                            : kernel.collect_windows1252(bytes, letters.data());
  if (!collected.valid) throw DecodeError(unicode::valid_utf8_length(bytes));
  letters.set_size(collected.letters);
  return letters;
}

void check_text(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::utf8 && !kernels().check_utf8(bytes)) {
    throw DecodeError(unicode::valid_utf8_length(bytes));
  }
}

bool moves_no_letter(std::size_t letters, std::int32_t modul) {
  Grid grid(letters, modul);
  return grid.rows() <= 1 || grid.columns() <= 1;
}

// An umlaut in UTF-8 is one letter of two bytes: its lead byte C3 neither
// ends a run nor starts one.
std::vector<std::size_t> letter_runs(std::string_view bytes, Encoding encoding) {
  std::vector<std::size_t> runs;
  std::size_t run = 0;
  unsigned char before = 0;
  for (unsigned char byte :
       std::basic_string_view<unsigned char>(unsigned_bytes(bytes), bytes.size())) {
    bool letter =
        (encoding == Encoding::utf8 ? utf8_code(before, byte) : letter_code[byte]) != no_letter;
    before = byte;
    if (letter) {
      ++run;
    } else if (run > 0 && !(encoding == Encoding::utf8 && byte == umlaut_lead)) {
      runs.push_back(std::exchange(run, 0));
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

LettersAndRuns letters_and_runs(std::string_view bytes, Encoding encoding) {
  LetterCodes codes = collect_letters(bytes, encoding);
  return {std::move(codes), letter_runs(bytes, encoding)};
}

void write_with_letters(std::string_view bytes, Encoding encoding,
                        std::span<const std::uint8_t> codes, ChunkedOutput& output) {
  if (codes.empty()) {
    output.append(bytes);
  } else {
    write_stretches(bytes, encoding, codes, output);
  }
}

// A text has at most as many letters as bytes, so a Modul that moves none of
// as many letters as it has bytes needs no count of them.
void write_transposed(std::string_view bytes, Encoding encoding, std::int32_t modul,
                      Direction direction, ChunkedOutput& output,
                      const std::function<void()>& bytes_read) {
  if (moves_no_letter(bytes.size(), modul)) {
    check_text(bytes, encoding);
    output.append(bytes);
    return;
  }
  LetterCodes letters = collect_letters(bytes, encoding);
  bytes_read();
  if (moves_no_letter(letters.size(), modul)) {
    output.append(bytes);
    return;
  }
  LetterCodes moved = transposed(letters, modul, direction);
  letters = {};
  write_with_letters(bytes, encoding, moved.codes(), output);
}

}  // namespace quirvel::pipeline
