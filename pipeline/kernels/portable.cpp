#include "pipeline/kernels/portable.h"

#include <algorithm>

#include "core/alphabet.h"
#include "pipeline/letter_bytes.h"

namespace quirvel::pipeline {
namespace portable {
namespace {

// Every code is stored, letter or not, and only a letter's advances the
// count: no branch per character, which mixed text would mispredict.
void keep_if_letter(std::uint8_t code, std::uint8_t* codes, std::size_t& count) {
  codes[count] = code;
  count += code != no_letter;
}

}  // namespace

Utf8Check check_utf8(std::string_view text, std::size_t i, Utf8Check check) {
  const unsigned char* bytes = unsigned_bytes(text);
  for (; i < text.size(); ++i) check.step(bytes[i]);
  return check;
}

Utf8Progress collect_utf8(std::string_view text, std::size_t i, std::uint8_t* codes,
                          Utf8Progress progress) {
  const unsigned char* bytes = unsigned_bytes(text);
  for (; i < text.size(); ++i) {
    progress.check.step(bytes[i]);
    keep_if_letter(utf8_code(i > 0 ? bytes[i - 1] : 0, bytes[i]), codes, progress.letters);
  }
  return progress;
}

std::size_t collect_windows1252(std::string_view text, std::size_t i, std::uint8_t* codes,
                                std::size_t letters) {
  const unsigned char* bytes = unsigned_bytes(text);
  for (; i < text.size(); ++i) keep_if_letter(letter_code[bytes[i]], codes, letters);
  return letters;
}

// Each byte takes the branch-free road of keep_if_letter: the bytes of the
// next letter are read for every byte, two are written, and the output moves
// on by the letter's length where a letter ends, by one byte elsewhere. The
// second byte of an umlaut first steps back over its lead byte C3, written
// the step before. Past the last code the last one is read again, not beyond.
WritePosition write_utf8(std::string_view text, std::size_t begin, std::size_t end,
                         std::span<const std::uint8_t> codes, WritePosition at) {
  const unsigned char* bytes = unsigned_bytes(text);
  auto* out = reinterpret_cast<unsigned char*>(at.out);
  std::size_t next = at.next;
  std::size_t last = codes.size() - 1;
  unsigned char before = begin > 0 ? bytes[begin - 1] : 0;
  for (std::size_t i = begin; i < end; ++i) {
    unsigned char byte = bytes[i];
    std::uint32_t kind = utf8_kind[utf8_index(before, byte)];
    std::uint32_t letter = kind & ends_letter;
    // All ones for a letter: the compiler would otherwise branch.
    std::uint32_t letter_mask = 0u - letter;
    std::uint32_t as_is = written(byte, 0, 1);
    std::uint32_t put = ((utf8_of[codes[std::min(next, last)]] ^ as_is) & letter_mask) ^ as_is;
    out -= kind >> 1;
    out[0] = static_cast<unsigned char>(put);
    out[1] = static_cast<unsigned char>(put >> 8);
    out += put >> 16;
    next += letter;
    before = byte;
  }
  return {reinterpret_cast<char*>(out), next};
}

WritePosition write_windows1252(std::string_view text, std::size_t begin, std::size_t end,
                                std::span<const std::uint8_t> codes, WritePosition at) {
  const unsigned char* bytes = unsigned_bytes(text);
  char* out = at.out;
  std::size_t next = at.next;
  std::size_t last = codes.size() - 1;
  for (std::size_t i = begin; i < end; ++i) {
    unsigned char byte = bytes[i];
    std::uint32_t letter = is_letter[byte];
    std::uint32_t letter_mask = 0u - letter;
    std::uint32_t replacement = windows1252_of[codes[std::min(next, last)]];
    *out++ = static_cast<char>(((replacement ^ byte) & letter_mask) ^ byte);
    next += letter;
  }
  return {out, next};
}

}  // namespace portable

namespace {

bool check_utf8(std::string_view text) { return portable::check_utf8(text, 0, {}).complete(); }

Collected collect_utf8(std::string_view text, std::uint8_t* codes) {
  return portable::collect_utf8(text, 0, codes, {}).collected();
}

Collected collect_windows1252(std::string_view text, std::uint8_t* codes) {
  return {portable::collect_windows1252(text, 0, codes, 0), true};
}

}  // namespace

const Kernels portable_kernels = {
    .name = "portable",
    .check_utf8 = check_utf8,
    .collect_utf8 = collect_utf8,
    .collect_windows1252 = collect_windows1252,
    .write_utf8 = portable::write_utf8,
    .write_windows1252 = portable::write_windows1252,
};

}  // namespace quirvel::pipeline
