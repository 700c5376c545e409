#include "finder/language_model.h"

#include <cstring>
#include <string>

namespace quirvel::finder {

// Defined in the source that make_language_model.py writes.
extern const unsigned char language_model_bytes[];
extern const std::size_t language_model_size;

namespace {

constexpr std::size_t header_size = 4 + 4 * 4 + 8 * 4;
constexpr std::size_t table_count = 6;

std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

// FNV-1a over the classes, as the generator computes it.
std::uint64_t fnv1a(std::span<const LetterClass> word) noexcept {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (LetterClass c : word) {
    hash ^= c;
    hash *= 0x100000001B3u;
  }
  return hash;
}

}  // namespace

LanguageModel::LanguageModel(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < header_size || std::memcmp(bytes.data(), "QSM1", 4) != 0) {
    throw ModelError("Das Sprachmodell beginnt nicht mit QSM1");
  }
  std::uint32_t bits_log2 = u32_at(bytes, 4);
  bloom_hashes_ = u32_at(bytes, 8);
  std::uint32_t tables = u32_at(bytes, 12);
  word_count_ = u32_at(bytes, 16);
  if (bits_log2 < 3 || bits_log2 > 31 || tables != table_count) {
    throw ModelError("Das Sprachmodell hat einen unbekannten Aufbau");
  }
  std::size_t expected =
      header_size + table_count * table_size + (std::size_t{1} << (bits_log2 - 3));
  if (bytes.size() != expected) {
    throw ModelError("Das Sprachmodell hat " + std::to_string(bytes.size()) + " Bytes statt " +
                     std::to_string(expected));
  }
  for (std::size_t i = 0; i < calibrations_.size(); ++i) {
    calibrations_[i] = {u32_at(bytes, 20 + 8 * i), u32_at(bytes, 24 + 8 * i)};
  }
  tables_ = bytes.data() + header_size;
  bloom_ = tables_ + table_count * table_size;
  bloom_mask_ = static_cast<std::uint32_t>((std::uint64_t{1} << bits_log2) - 1);
}

bool LanguageModel::knows_word(std::span<const LetterClass> word) const noexcept {
  std::uint64_t hash = fnv1a(word);
  auto position = static_cast<std::uint32_t>(hash);
  auto step = static_cast<std::uint32_t>(hash >> 32) | 1u;
  for (std::uint32_t i = 0; i < bloom_hashes_; ++i, position += step) {
    std::uint32_t bit = position & bloom_mask_;
    if (!(bloom_[bit >> 3] & (1u << (bit & 7)))) return false;
  }
  return true;
}

Calibration LanguageModel::calibration(Table table) const noexcept {
  return calibrations_[static_cast<std::size_t>(table) - 2];
}

const LanguageModel& builtin_language_model() {
  static const LanguageModel model({language_model_bytes, language_model_size});
  return model;
}

}  // namespace quirvel::finder
