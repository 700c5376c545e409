#include "finder/language_model.h"

#include <cstring>
#include <string>

namespace quirvel::finder {

// Defined in the source that make_language_model.py writes.
extern const unsigned char language_model_bytes[];
extern const std::size_t language_model_size;

namespace {

constexpr std::size_t kopf_groesse = 4 + 4 * 4 + 8 * 4;
constexpr std::size_t tabellen_anzahl = 6;

std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
         std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

// FNV-1a over the classes, as the generator computes it.
std::uint64_t fnv1a(std::span<const Klasse> wort) noexcept {
  std::uint64_t wert = 0xCBF29CE484222325u;
  for (Klasse k : wort) {
    wert ^= k;
    wert *= 0x100000001B3u;
  }
  return wert;
}

constexpr std::array<Klasse, 69> klassen() {
  std::array<Klasse, 69> result{};
  for (int i = 0; i < 10; ++i) result[i] = ziffer;
  for (int i = 0; i < 26; ++i) result[10 + i] = result[36 + i] = static_cast<Klasse>(1 + i);
  // Ä Ö Ü ß ä ö ü
  constexpr Klasse umlaute[] = {27, 28, 29, 30, 27, 28, 29};
  for (int i = 0; i < 7; ++i) result[62 + i] = umlaute[i];
  return result;
}

}  // namespace

const std::array<Klasse, 69> klasse_von_code = klassen();

LanguageModel::LanguageModel(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kopf_groesse || std::memcmp(bytes.data(), "QSM1", 4) != 0) {
    throw ModelError("Das LanguageModel beginnt nicht mit QSM1");
  }
  std::uint32_t bits_log2 = u32_at(bytes, 4);
  bloom_hashes_ = u32_at(bytes, 8);
  std::uint32_t tabellen = u32_at(bytes, 12);
  wortanzahl_ = u32_at(bytes, 16);
  if (bits_log2 < 3 || bits_log2 > 31 || tabellen != tabellen_anzahl) {
    throw ModelError("Das LanguageModel hat einen unbekannten Aufbau");
  }
  std::size_t erwartet = kopf_groesse + tabellen_anzahl * tabellen_groesse + (std::size_t{1} << (bits_log2 - 3));
  if (bytes.size() != erwartet) {
    throw ModelError("Das LanguageModel hat " + std::to_string(bytes.size()) + " Bytes statt " +
                       std::to_string(erwartet));
  }
  for (std::size_t i = 0; i < eichungen_.size(); ++i) {
    eichungen_[i] = {u32_at(bytes, 20 + 8 * i), u32_at(bytes, 24 + 8 * i)};
  }
  tabellen_ = bytes.data() + kopf_groesse;
  bloom_ = tabellen_ + tabellen_anzahl * tabellen_groesse;
  bloom_maske_ = static_cast<std::uint32_t>((std::uint64_t{1} << bits_log2) - 1);
}

bool LanguageModel::kennt_wort(std::span<const Klasse> wort) const noexcept {
  std::uint64_t wert = fnv1a(wort);
  auto position = static_cast<std::uint32_t>(wert);
  auto schritt = static_cast<std::uint32_t>(wert >> 32) | 1u;
  for (std::uint32_t i = 0; i < bloom_hashes_; ++i, position += schritt) {
    std::uint32_t bit = position & bloom_maske_;
    if (!(bloom_[bit >> 3] & (1u << (bit & 7)))) return false;
  }
  return true;
}

Eichung LanguageModel::eichung(Tabelle tabelle) const noexcept {
  return eichungen_[static_cast<std::size_t>(tabelle) - 2];
}

const LanguageModel& builtin_language_model() {
  static const LanguageModel modell({language_model_bytes, language_model_size});
  return modell;
}


}  // namespace quirvel::finder
