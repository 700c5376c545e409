// quirvel-cli's byte pipeline: texts stay the bytes they are, in UTF-8 or
// Windows-1252, and only their letters are handled apart, one byte each.
//
// A letter's code is its index in quirvel::alphabet. One checking pass takes
// the codes of a text's letters out in text order; the codes are transposed
// (quirvel::Grid works on them as on UTF-16 letters); a second pass writes
// the text again with other codes in its letter positions. A text's bytes
// never pass through UTF-16, and the letters take a byte each whatever their
// length in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/grid.h"
#include "pipeline/chunked_output.h"
#include "pipeline/text_codec.h"

namespace quirvel::pipeline {

// Letter codes in memory that is not filled before it is written.
class LetterCodes {
 public:
  LetterCodes() = default;
  // Room for `capacity` codes, none of them set; size() is 0. (As
  // make_unique_for_overwrite, which the web build's C++ library lacks.)
  explicit LetterCodes(std::size_t capacity) : codes_(new std::uint8_t[capacity]) {}

  std::uint8_t* data() noexcept { return codes_.get(); }
  const std::uint8_t* data() const noexcept { return codes_.get(); }
  std::size_t size() const noexcept { return size_; }
  // How many codes, from the front, hold letters; at most the capacity.
  void set_size(std::size_t size) noexcept { size_ = size; }
  std::span<const std::uint8_t> codes() const noexcept { return {codes_.get(), size_}; }

 private:
  std::unique_ptr<std::uint8_t[]> codes_;
  std::size_t size_ = 0;
};

// The codes of `letters` in the order the grid of `modul` cells gives them
// in `direction`.
LetterCodes transposed(const LetterCodes& letters, std::int32_t modul, Direction direction);

// Checks `bytes` as a text in `encoding` and returns the codes of its
// letters, in their order in the text. UTF-8 must be valid (DecodeError, with
// the offset of the first invalid sequence, otherwise), exactly as decode()
// requires; every Windows-1252 byte is a character.
LetterCodes collect_letters(std::string_view bytes, Encoding encoding);

// Checks `bytes` as collect_letters does, and collects nothing.
void check_text(std::string_view bytes, Encoding encoding);

// Whether the grid of `modul` cells leaves each of `letters` letters where it
// is: all of them in one row, or in one column. Throws std::invalid_argument
// for a Modul below 1, as Grid does.
bool moves_no_letter(std::size_t letters, std::int32_t modul);

// The lengths of the runs of letters in `bytes` (letters with no other
// character between them), in text order. `bytes` must have passed
// collect_letters.
std::vector<std::size_t> letter_runs(std::string_view bytes, Encoding encoding);

// A text's letter codes and the lengths of their runs, which the Modul
// finder reads in place.
struct LettersAndRuns {
  LetterCodes codes;
  std::vector<std::size_t> runs;
};

// collect_letters and letter_runs of one text.
LettersAndRuns letters_and_runs(std::string_view bytes, Encoding encoding);

// Writes `bytes` to `output` with the k-th letter replaced by the letter whose
// code is codes[k]; every other character is written as it stands. `bytes`
// must have passed collect_letters, and `codes` holds one code per letter.
// The result has as many bytes as `bytes` when `codes` is a permutation of
// the text's own letters.
void write_with_letters(std::string_view bytes, Encoding encoding,
                        std::span<const std::uint8_t> codes, ChunkedOutput& output);

// Writes to `output` what kodieren (rows_to_columns) or dekodieren
// (columns_to_rows) with `modul` makes of the text `bytes`, checked as
// collect_letters checks it. `bytes_read` is called when the first pass
// has read the bytes, before the letters are transposed and the bytes read
// again (quirvel-cli hands the pages of its input back to the system there).
// The untransposed codes are freed before the second pass. Where the grid moves no letter, there is
// no second pass: the text, once checked, goes out as it is, the same bytes the second pass would
// write.
void write_transposed(std::string_view bytes, Encoding encoding, std::int32_t modul,
                      Direction direction, ChunkedOutput& output,
                      const std::function<void()>& bytes_read);

}  // namespace quirvel::pipeline
