/*
 * Turns one block of bytes into a model that can be asked for trigram costs, known words and word
 * frequencies. The constructor works out from the header how long the block must be and sets its
 * pointers only when the length matches. Lookups read through those pointers without bounds
 * checks, so they rely on that check and on the block staying alive.
 */
#include "finder/language_model.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quirvel::finder {

// Defined in the source that make_language_model.py writes.
extern const unsigned char language_model_bytes[];
extern const std::size_t language_model_size;

namespace {

constexpr std::size_t header_size = 4 + 5 * 4 + 8 * 4;
constexpr std::size_t table_count = 6;

// Putting the value together byte by byte works on any host byte order and alignment. The caller
// must make sure that four bytes follow the offset.
std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

constexpr std::uint64_t frequency_mix = 0x9E3779B97F4A7C15u;
constexpr unsigned fingerprint_bits = 12;
constexpr unsigned cost_class_bits = 4;
constexpr unsigned least_frequency_bits = 3;

}  // namespace

LanguageModel::LanguageModel(std::span<const std::uint8_t> bytes) {
  // The length is tested first, so neither the comparison nor the header reads below can run past
  // a short block.
  if (bytes.size() < header_size || std::memcmp(bytes.data(), "QSM2", 4) != 0) {
    throw ModelError("Das Sprachmodell beginnt nicht mit QSM2");
  }
  std::uint32_t bits_log2 = u32_at(bytes, 4);
  bloom_hashes_ = u32_at(bytes, 8);
  std::uint32_t tables = u32_at(bytes, 12);
  word_count_ = u32_at(bytes, 16);
  frequency_slots_log2_ = u32_at(bytes, 20);
  // At least 3 gives the filter a whole byte; at least 1 keeps the slot shift in frequency_bits
  // below 64, where it would be undefined.
  if (bits_log2 < 3 || bits_log2 > 31 || tables != table_count || frequency_slots_log2_ < 1 ||
      frequency_slots_log2_ > 24) {
    throw ModelError("Das Sprachmodell hat einen unbekannten Aufbau");
  }
  std::size_t bloom_size = std::size_t{1} << (bits_log2 - 3);
  std::size_t frequency_size = 2 * 2 * (std::size_t{1} << frequency_slots_log2_);
  std::size_t expected = header_size + table_count * table_size + bloom_size + frequency_size;
  if (bytes.size() != expected) {
    throw ModelError("Das Sprachmodell hat " + std::to_string(bytes.size()) + " Bytes statt " +
                     std::to_string(expected));
  }
  // The last pair lies at offsets 48 and 52 and ends at 56, exactly the header's size.
  for (std::size_t i = 0; i < calibrations_.size(); ++i) {
    calibrations_[i] = {u32_at(bytes, 24 + 8 * i), u32_at(bytes, 28 + 8 * i)};
  }
  tables_ = bytes.data() + header_size;
  bloom_ = tables_ + table_count * table_size;
  frequencies_ = bloom_ + bloom_size;
  bloom_mask_ = static_cast<std::uint32_t>((std::uint64_t{1} << bits_log2) - 1);
}

bool LanguageModel::knows_word(std::span<const LetterClass> word) const noexcept {
  WordHash hash;
  for (LetterClass c : word) hash.add(c);
  return knows_word(hash);
}

// The hash's low half is the first bit and its high half the stride. The stride is made odd so
// that, in a filter of 2^n bits, probes do not repeat a bit before all were visited: from 6 by 5
// in 8 bits come 6, 3, 0. One unset bit proves the word absent.
bool LanguageModel::knows_word(WordHash word) const noexcept {
  std::uint64_t hash = word.value();
  auto position = static_cast<std::uint32_t>(hash);
  auto step = static_cast<std::uint32_t>(hash >> 32) | 1u;
  for (std::uint32_t i = 0; i < bloom_hashes_; ++i, position += step) {
    std::uint32_t bit = position & bloom_mask_;
    if (!(bloom_[bit >> 3] & (1u << (bit & 7)))) return false;
  }
  return true;
}

unsigned LanguageModel::frequency_bits(Language language, WordHash word) const noexcept {
  std::uint64_t mixed = word.value() * frequency_mix;
  std::uint32_t mask = (std::uint32_t{1} << frequency_slots_log2_) - 1;
  auto slot = static_cast<std::uint32_t>(mixed >> (64 - frequency_slots_log2_));
  auto fingerprint =
      static_cast<unsigned>(mixed >> (64 - frequency_slots_log2_ - fingerprint_bits)) &
      ((1u << fingerprint_bits) - 1);
  const std::uint8_t* table =
      frequencies_ + static_cast<std::size_t>(language) * 2 * (std::size_t{mask} + 1);
  // Walks on from the word's first slot, wrapping at the table's end. For an absent word only an
  // empty slot ends the walk, so the table must keep one.
  for (;; slot = (slot + 1) & mask) {
    unsigned entry = table[2 * slot] | unsigned{table[2 * slot + 1]} << 8;
    // Must come before the comparison: an empty slot would otherwise match a word whose
    // fingerprint is 0 and return 3 bits.
    if (entry == 0) return 0;
    if (entry >> cost_class_bits == fingerprint) {
      // An entry 0xABC1 has fingerprint 0xABC and class 1, so it costs 1 + 3 = 4 bits.
      return (entry & ((1u << cost_class_bits) - 1)) + least_frequency_bits;
    }
  }
}

// Scans all 32768 entries on each call and keeps nothing, so callers in a loop should hold on to
// the result.
std::uint8_t LanguageModel::least_cost(Table table) const noexcept {
  const std::uint8_t* first = tables_ + static_cast<std::size_t>(table) * table_size;
  return *std::min_element(first, first + table_size);
}

Calibration LanguageModel::calibration(Language language, Reading reading) const noexcept {
  return calibrations_[2 * static_cast<std::size_t>(language) + static_cast<std::size_t>(reading)];
}

const LanguageModel& builtin_language_model() {
  // Built on the first call, once even with several threads. The compiled-in bytes last as long as
  // the program, as the model's pointers need.
  static const LanguageModel model({language_model_bytes, language_model_size});
  return model;
}

}  // namespace quirvel::finder
