// The language model behind `quirvel-cli knacken`: how German or English a
// decoded text reads.
//
// It is one block of bytes that make_language_model.py makes at build time
// from Debian's word lists and manual pages, and that the program carries
// compiled in, so no file is read at run time. Layout, little-endian:
//
//   "QSM1", u32 bloom_bits_log2, u32 bloom_hashes, u32 table_count (6),
//   u32 word_count, 8 × u32 calibration (per language table, the mean cost
//   per trigram of the language's text and of its letters shuffled, in
//   hundredths), 6 tables of 32768 one-byte trigram costs, the Bloom filter.
//
// Letters are looked at case-folded, in 32 classes: 0 a word boundary,
// 1–26 a–z, 27–30 ä ö ü ß, 31 any digit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace quirvel::finder {

using Klasse = std::uint8_t;

inline constexpr Klasse wortgrenze = 0;
inline constexpr Klasse ziffer = 31;

// The class of each of the 69 characters of quirvel::alphabet, by its index.
extern const std::array<Klasse, 69> klasse_von_code;

// Whether the alphabet character with index `code` is an upper-case letter.
constexpr bool ist_grossbuchstabe(std::uint8_t code) noexcept {
  return (code >= 10 && code < 36) || (code >= 62 && code <= 64);
}

// The trigram tables: a cost is −log₂ of the probability of the third class
// after the first two, in eighths of a bit.
enum class Tabelle : std::uint8_t {
  strom,          // German and English letters run together, word boundaries dropped
  woerter,        // German and English words, each between boundaries
  deutsch_strom,  // German, word boundaries dropped (for letter blocks)
  deutsch_woerter,  // German words, each between boundaries
  englisch_strom,
  englisch_woerter,
};

// The mean cost per trigram of a language's own text (`sprache`) and of its
// letters in random order (`zufall`), in hundredths: the ends of the scale.
struct Eichung {
  std::uint32_t sprache;
  std::uint32_t zufall;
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
  std::uint8_t kosten(Tabelle tabelle, Klasse a, Klasse b, Klasse c) const noexcept {
    return tabellen_[static_cast<std::size_t>(tabelle) * tabellen_groesse + (a << 10 | b << 5 | c)];
  }

  // Whether the word of these classes (at least two, no boundary) is in the
  // word list; like any Bloom filter it errs rarely, and only towards yes.
  bool kennt_wort(std::span<const Klasse> wort) const noexcept;

  // Of the four tables of one language.
  Eichung eichung(Tabelle tabelle) const noexcept;
  std::uint32_t wortanzahl() const noexcept { return wortanzahl_; }

  static constexpr std::size_t tabellen_groesse = 32 * 32 * 32;

 private:
  const std::uint8_t* tabellen_;
  const std::uint8_t* bloom_;
  std::uint32_t bloom_maske_;
  std::uint32_t bloom_hashes_;
  std::uint32_t wortanzahl_;
  std::array<Eichung, 4> eichungen_;
};

// The model compiled into the program.
const LanguageModel& builtin_language_model();

}  // namespace quirvel::finder
