// The language model behind `quirvel-cli knacken`: how German or English a
// decoded text reads.
//
// It is one block of bytes that make_language_model.py makes at build time
// from Debian's word lists and manual pages, and that the program carries
// compiled in, so no file is read at run time. Layout, little-endian:
//
//   "QSM2", u32 bloom_bits_log2, u32 bloom_hashes, u32 table_count (6),
//   u32 word_count, u32 frequency_slots_log2, 8 × u32 calibration (per
//   language table, the mean cost per trigram of the language's text and of
//   its letters shuffled, in hundredths), 6 tables of 32768 one-byte trigram
//   costs (each at trigram_index()), the Bloom filter, and the German and the English frequency
//   table of 2^frequency_slots_log2 u16 slots each.
//
// A frequency slot holds a word's fingerprint (12 bits) and its cost class k
// (4 bits, 1–15: the word makes about 2^−(k+3) of the language's running
// text); 0 is an empty slot. A word's first slot and fingerprint come from
// its FNV-1a hash times 0x9E3779B97F4A7C15, the top bits the slot and the
// next 12 the fingerprint; a word that finds its slot taken went to the next.
//
// Letters are looked at case-folded, in 32 classes: 0 a word boundary,
// 1–26 a–z, 27–30 ä ö ü ß, 31 any digit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "core/alphabet.h"

namespace quirvel::finder {

using LetterClass = std::uint8_t;

inline constexpr LetterClass word_boundary = 0;
inline constexpr LetterClass first_umlaut_class = 1 + (first_umlaut_code - first_small_code);
inline constexpr LetterClass digit = 31;
inline constexpr std::size_t class_count = 32;

// The class of each character of quirvel::alphabet, by its letter code.
inline constexpr std::array<LetterClass, letter_count> class_of_code = [] {
  std::array<LetterClass, letter_count> classes{};
  for (std::size_t code = 0; code < first_capital_code; ++code) classes[code] = digit;
  for (std::size_t code = first_capital_code; code < first_umlaut_code; ++code) {
    std::size_t first = code < first_small_code ? first_capital_code : first_small_code;
    classes[code] = static_cast<LetterClass>(1 + code - first);
  }
  // Latin-1 puts Ä, Ö and Ü 0x20 below ä, ö and ü.
  constexpr std::u16string_view folded_umlauts = u"\u00E4\u00F6\u00FC\u00DF";
  for (std::size_t code = first_umlaut_code; code < letter_count; ++code) {
    auto code_byte = static_cast<std::uint8_t>(code);
    auto folded = static_cast<char16_t>(alphabet[code] + (is_capital_code(code_byte) ? 0x20 : 0));
    classes[code] = static_cast<LetterClass>(first_umlaut_class + folded_umlauts.find(folded));
  }
  return classes;
}();
static_assert(first_umlaut_class + 4 == digit);

// The trigram tables, named as the generator names them: a cost is −log₂ of
// the probability of the third class after the first two, in eighths of a bit.
enum class Table : std::uint8_t {
  stream,     // German and English letters run together, word boundaries dropped
  words,      // German and English words, each between boundaries
  de_stream,  // German, word boundaries dropped (for letter blocks)
  de_words,   // German words, each between boundaries
  en_stream,
  en_words,
};

enum class Language : std::uint8_t { german, english };

// How a language's table reads text: its letters run together, or word by word.
enum class Reading : std::uint8_t { stream, words };

// The table of one language, read one way.
constexpr Table table_of(Language language, Reading reading) noexcept {
  return static_cast<Table>(static_cast<unsigned>(Table::de_stream) +
                            2 * static_cast<unsigned>(language) + static_cast<unsigned>(reading));
}
static_assert(table_of(Language::german, Reading::words) == Table::de_words &&
              table_of(Language::english, Reading::stream) == Table::en_stream);

// Where a table keeps the cost of class `c` after `a` and `b`.
constexpr std::size_t trigram_index(LetterClass a, LetterClass b, LetterClass c) noexcept {
  return (std::size_t{a} * class_count + b) * class_count + c;
}

// The FNV-1a hash of a sequence of bytes, grown a byte at a time.
class Fnv1a {
 public:
  void add(std::uint8_t byte) noexcept {
    value_ ^= byte;
    value_ *= 0x100000001B3u;
  }
  std::uint64_t value() const noexcept { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325u;
};

// The hash of a word's classes, as the generator hashes them: looking up
// every word that starts at one place then costs a step per letter.
using WordHash = Fnv1a;

// The mean cost per trigram of a language's own text (`genuine`) and of its
// letters in random order (`shuffled`), in hundredths: the ends of the scale.
struct Calibration {
  std::uint32_t genuine;
  std::uint32_t shuffled;
};

// A model that the bytes do not describe. what() says why.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LanguageModel {
 public:
  // Reads the layout of `bytes`, which must outlive the model; throws
  // ModelError when they are no model.
  explicit LanguageModel(std::span<const std::uint8_t> bytes);

  // The cost of class `c` after `a` and `b`.
  std::uint8_t cost(Table table, LetterClass a, LetterClass b, LetterClass c) const noexcept {
    return tables_[static_cast<std::size_t>(table) * table_size + trigram_index(a, b, c)];
  }

  // The least cost in `table`.
  std::uint8_t least_cost(Table table) const noexcept;

  // Whether the word of these classes (at least two, no boundary) is in the
  // word list; like any Bloom filter it errs rarely, and only towards yes.
  bool knows_word(std::span<const LetterClass> word) const noexcept;
  bool knows_word(WordHash word) const noexcept;

  // For a word the word list knows: what it costs in the language's running
  // text, −log₂ of its share of the words there, in whole bits; 0 when it is
  // not among the commonest words there.
  unsigned frequency_bits(Language language, WordHash word) const noexcept;

  // Of a language's table, read one way.
  Calibration calibration(Language language, Reading reading) const noexcept;
  std::uint32_t word_count() const noexcept { return word_count_; }

  static constexpr std::size_t table_size = class_count * class_count * class_count;

 private:
  const std::uint8_t* tables_;
  const std::uint8_t* bloom_;
  std::uint32_t bloom_mask_;
  const std::uint8_t* frequencies_;
  std::uint32_t frequency_slots_log2_;
  std::uint32_t bloom_hashes_;
  std::uint32_t word_count_;
  std::array<Calibration, 4> calibrations_;  // in the order of their tables
};

// The model compiled into the program.
const LanguageModel& builtin_language_model();

}  // namespace quirvel::finder
