// The byte pipeline against the UTF-16 road of the window: decoding to
// UTF-16, the core's kodieren and dekodieren, encoding back. Both must give
// the same bytes, or the same error at the same offset.
#include "pipeline/letter_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/alphabet.h"
#include "core/grid.h"
#include "core/transposition.h"
#include "pipeline/random_texts_for_tests.h"

namespace quirvel::pipeline {
namespace {

// The bytes of the result, or the offset of the invalid input.
using Outcome = std::variant<std::string, std::size_t>;

// The reference road. A DecodeError is turned into its offset, so that a failed decoding is
// compared like a result; an offset and a string are different alternatives of Outcome and never
// equal.
Outcome by_utf16(std::string_view bytes, Encoding encoding, std::int32_t modul,
                 Direction direction) {
  try {
    std::u16string text = decode(bytes, encoding);
    return encode(
        direction == Direction::rows_to_columns ? kodieren(text, modul) : dekodieren(text, modul),
        encoding);
  } catch (const DecodeError& error) {
    return error.offset();
  }
}

// The second pass alone. `codes` needs one code per letter of `bytes`, and `chunk_size` must be at
// least 20: write_stretches takes chunk_size / 2 - 9 bytes at a time, which is 1 at 20.
std::string written(std::string_view bytes, Encoding encoding, std::span<const std::uint8_t> codes,
                    std::size_t chunk_size) {
  std::string result;
  ChunkedOutput output([&](std::string_view chunk) { result += chunk; }, chunk_size);
  write_with_letters(bytes, encoding, codes, output);
  output.flush();
  return result;
}

// Transposes and writes even where the grid moves nothing, so it also checks the shortcuts of
// by_write_transposed. A Modul below 1 is not turned into an Outcome: only DecodeError is caught.
Outcome by_bytes(std::string_view bytes, Encoding encoding, std::int32_t modul, Direction direction,
                 std::size_t chunk_size) {
  try {
    LetterCodes letters = collect_letters(bytes, encoding);
    std::vector<std::uint8_t> moved(letters.size());
    Grid(letters.size(), modul).transpose(letters.data(), moved.data(), direction);
    return written(bytes, encoding, moved, chunk_size);
  } catch (const DecodeError& error) {
    return error.offset();
  }
}

// The same through write_transposed, which skips what moves no letter.
Outcome by_write_transposed(std::string_view bytes, Encoding encoding, std::int32_t modul,
                            Direction direction, std::size_t chunk_size) {
  std::string result;
  ChunkedOutput output([&](std::string_view chunk) { result += chunk; }, chunk_size);
  int calls = 0;
  try {
    write_transposed(bytes, encoding, modul, direction, output, [&calls] { ++calls; });
    output.flush();
  } catch (const DecodeError& error) {
    return error.offset();
  }
  // `bytes_read` is not called at all when the byte count alone shows that no letter moves, as
  // with 5 bytes and Modul 5; otherwise it is called once.
  EXPECT_LE(calls, 1);
  return result;
}

std::string describe(const Outcome& outcome) {
  if (const auto* offset = std::get_if<std::size_t>(&outcome))
    return "error at " + std::to_string(*offset);
  return testing::PrintToString(std::get<std::string>(outcome));
}

// One draw in four comes from the whole range, where nearly every Modul exceeds the letter count
// and gives a single row. The others stay at 90 or below, so that texts of up to 300 characters
// can fill several rows.
std::int32_t random_modul(std::mt19937& random) {
  if (random() % 4 == 0) return std::uniform_int_distribution<std::int32_t>(3, 2147483647)(random);
  return std::uniform_int_distribution<std::int32_t>(3, 90)(random);
}

// With chunks of 40 a stretch is 40 / 2 - 9 = 11 bytes, or 12 where it would end just after C3; 12
// bytes need at most 2 * 12 + 16 = 40. That is less than a block of 16, so x86::write_windows1252
// leaves it all to the byte-by-byte loop. With 2^18 a stretch is 131063 bytes, and whole blocks
// are written too.
void expect_same(std::string_view bytes, Encoding encoding, std::int32_t modul) {
  // A small chunk makes the second pass cross many chunk boundaries.
  for (std::size_t chunk_size : {std::size_t{40}, std::size_t{1} << 18}) {
    for (Direction direction : {Direction::rows_to_columns, Direction::columns_to_rows}) {
      Outcome expected = by_utf16(bytes, encoding, modul, direction);
      for (auto road : {by_bytes, by_write_transposed}) {
        Outcome actual = road(bytes, encoding, modul, direction, chunk_size);
        // A failure leaves only expect_same; the calling test goes on with its next text.
        ASSERT_EQ(expected, actual)
            << "bytes " << testing::PrintToString(std::string(bytes)) << ", Modul " << modul
            << ", expected " << describe(expected) << ", got " << describe(actual);
      }
    }
  }
}

TEST(BytePipelineProperty, GivesTheBytesOfTheUtf16Road) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int round = 0; round < 1500; ++round) {
    std::string text = random_utf8(random, length(random));
    expect_same(text, Encoding::utf8, random_modul(random));
    expect_same(random_bytes(random, length(random)), Encoding::windows1252, random_modul(random));
    // Random bytes are rarely UTF-8 at all, and fail where the other road fails.
    expect_same(random_bytes(random, length(random) / 10), Encoding::utf8, random_modul(random));
  }
}

TEST(BytePipelineProperty, FindsAnInvalidSequenceAtEveryPosition) {
  std::mt19937 random(15);
  each_broken_utf8(random, 10, [&random](std::string_view broken) {
    // The Modul decides which check finds the error in write_transposed: check_text if it is at
    // least the byte count, collect_letters if it is smaller but above 1. Both must report the
    // same offset.
    expect_same(broken, Encoding::utf8, random_modul(random));
  });
}

TEST(BytePipeline, MovesNoLetterInOneRowOrOneColumn) {
  EXPECT_TRUE(moves_no_letter(0, 3));
  EXPECT_TRUE(moves_no_letter(5, 1));
  EXPECT_TRUE(moves_no_letter(5, 5));
  EXPECT_TRUE(moves_no_letter(5, 2147483647));
  // The fifth letter starts a second row while there are still several columns; at Modul 5 all
  // letters fit in one row.
  EXPECT_FALSE(moves_no_letter(5, 4));
  EXPECT_FALSE(moves_no_letter(5, 2));
  EXPECT_THROW(moves_no_letter(5, 0), std::invalid_argument);
}

// The Moduls around the letter count and the byte count, where the text goes
// out as it is or only just not, with a byte order mark and CR LF line ends;
// also texts long enough to pass the output by whole chunks.
TEST(BytePipelineProperty, GivesTheSameBytesWhereNoLetterMoves) {
  std::mt19937 random(1512);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int round = 0; round < 200; ++round) {
    // The mark and the line end are five bytes without a letter, so letters + 1 is still below the
    // byte count. Moduls of `letters` and `letters + 1` therefore pass the first test in
    // write_transposed and reach the second, after the letters are collected.
    std::string utf8 = "\xEF\xBB\xBF" + random_utf8(random, length(random)) + "\r\n";
    std::string windows1252 = random_bytes(random, length(random));
    for (const auto& [bytes, encoding] :
         {std::pair{std::string_view(utf8), Encoding::utf8},
          std::pair{std::string_view(windows1252), Encoding::windows1252}}) {
      // Signed, because a text without letters makes letters - 1 negative, where an unsigned count
      // would wrap round to a huge value.
      auto letters = static_cast<std::int32_t>(collect_letters(bytes, encoding).size());
      auto size = static_cast<std::int32_t>(bytes.size());
      for (std::int32_t modul :
           {1, 2, letters - 1, letters, letters + 1, size - 1, size, size + 1, 2147483647}) {
        // Without letters the list holds -1 and 0, for which Grid throws std::invalid_argument,
        // and no road catches that.
        if (modul >= 1) expect_same(bytes, encoding, modul);
      }
    }
  }
}

// The codes need not be a permutation of the text's own, so UTF-8 output can change its length: 11
// ASCII letters replaced by umlauts become 22 bytes.
TEST(BytePipeline, WritesAnyCodesIntoTheLetterPositions) {
  std::mt19937 random(3);
  std::uniform_int_distribution<std::size_t> code(0, alphabet.size() - 1);
  for (int round = 0; round < 300; ++round) {
    for (Encoding encoding : {Encoding::utf8, Encoding::windows1252}) {
      std::string bytes =
          encoding == Encoding::utf8 ? random_utf8(random, 100) : random_bytes(random, 100);
      std::u16string text = decode(bytes, encoding);
      std::vector<std::uint8_t> codes(collect_letters(bytes, encoding).size());
      std::u16string folge;
      // `codes` and `folge` get the same letters in the same order, one for each letter of the
      // text, as both ways of writing need.
      for (std::uint8_t& c : codes) {
        c = static_cast<std::uint8_t>(code(random));
        folge += alphabet[c];
      }
      ASSERT_EQ(written(bytes, encoding, codes, 40),
                encode(buchstaben_einsetzen(text, folge), encoding));
    }
  }
}

TEST(BytePipeline, CollectsTheLettersAndTheirRuns) {
  struct Example {
    std::string_view bytes;
    Encoding encoding;
    std::u16string_view letters;
    std::vector<std::size_t> runs;
  };
  // The literals are split before "e" because a hex escape takes every hex digit that follows. In
  // "Café" the C3 leaves the run of 3 open and the A9, no letter, ends it, so it is counted once.
  // In the last example the byte 81 ends the run of 6 before Ä.
  const Example examples[] = {
      {"", Encoding::utf8, u"", {}},
      {" \r\n.", Encoding::utf8, u"", {}},
      {"Hallo Welt!", Encoding::utf8, u"HalloWelt", {5, 4}},
      {"Stra\xC3\x9F"
       "e, Caf\xC3\xA9 a1",
       Encoding::utf8,
       u"StraßeCafa1",
       {6, 3, 2}},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\xC3\xA4\xC3\xB6\xC3\xBC", Encoding::utf8, u"ÄÖÜßäöü", {7}},
      {"Stra\xDF"
       "e\x81\xC4",
       Encoding::windows1252,
       u"StraßeÄ",
       {6, 1}},
  };
  for (const auto& [bytes, encoding, letters, runs] : examples) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    LetterCodes codes = collect_letters(bytes, encoding);
    std::u16string collected;
    for (std::uint8_t code : codes.codes()) collected += alphabet[code];
    EXPECT_EQ(collected, letters);
    EXPECT_EQ(letter_runs(bytes, encoding), runs);
  }
}

}  // namespace
}  // namespace quirvel::pipeline
