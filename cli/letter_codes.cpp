#include "cli/letter_codes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/alphabet.h"

namespace quirvel::cli {
namespace {

constexpr std::uint8_t no_letter = 0xFF;

// The code of each character from U+0000 to U+00FF, no_letter for those
// outside the alphabet. Every letter lies in that range, where Windows-1252
// bytes and the code points have the same numbers.
constexpr std::array<std::uint8_t, 256> make_codes() {
  std::array<std::uint8_t, 256> codes{};
  codes.fill(no_letter);
  for (std::size_t i = 0; i < alphabet.size(); ++i) codes[alphabet[i]] = static_cast<std::uint8_t>(i);
  return codes;
}

constexpr std::array<std::uint8_t, 256> code_of = make_codes();

// In UTF-8 the letters above U+007F are C3 followed by a byte from 80 to BF,
// standing for U+00C0 plus that byte's low six bits.
constexpr unsigned char umlaut_lead = 0xC3;
std::uint8_t code_after_umlaut_lead(unsigned char second) { return code_of[second + 0x40]; }

struct Utf8Letter {
  unsigned char first;
  unsigned char second;  // only used when length is 2
  unsigned char length;
};

constexpr std::array<Utf8Letter, alphabet.size()> make_utf8_letters() {
  std::array<Utf8Letter, alphabet.size()> letters{};
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    auto c = static_cast<unsigned char>(alphabet[i]);
    letters[i] = c < 0x80 ? Utf8Letter{c, 0, 1}
                          : Utf8Letter{umlaut_lead, static_cast<unsigned char>(0x80 | (c & 0x3F)), 2};
  }
  return letters;
}

constexpr std::array<Utf8Letter, alphabet.size()> utf8_of = make_utf8_letters();

constexpr std::array<unsigned char, alphabet.size()> make_windows1252_letters() {
  std::array<unsigned char, alphabet.size()> letters{};
  for (std::size_t i = 0; i < alphabet.size(); ++i) letters[i] = static_cast<unsigned char>(alphabet[i]);
  return letters;
}

constexpr std::array<unsigned char, alphabet.size()> windows1252_of = make_windows1252_letters();

const unsigned char* unsigned_bytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

// The length of the sequence that starts with the lead byte of text already
// checked.
std::size_t checked_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  return lead < 0xF0 ? 3 : 4;
}

bool all_ascii(const unsigned char* eight_bytes) {
  std::uint64_t word;
  std::memcpy(&word, eight_bytes, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

// Every code is stored, letter or not, and only a letter's advances the
// count: no branch per character, which mixed text would mispredict.
void keep_if_letter(std::uint8_t code, std::uint8_t* codes, std::size_t& count) {
  codes[count] = code;
  count += code != no_letter;
}

std::size_t collect_utf8(std::string_view text, std::uint8_t* codes) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t size = text.size();
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < size) {
    while (i + 8 <= size && all_ascii(bytes + i)) {
      for (std::size_t j = 0; j < 8; ++j) keep_if_letter(code_of[bytes[i + j]], codes, count);
      i += 8;
    }
    if (i == size) break;
    unsigned char lead = bytes[i];
    if (lead < 0x80) {
      keep_if_letter(code_of[lead], codes, count);
      ++i;
      continue;
    }
    std::size_t length = utf8_sequence_length(text.substr(i));
    if (length == 0) throw DecodeError(i);
    if (lead == umlaut_lead) keep_if_letter(code_after_umlaut_lead(bytes[i + 1]), codes, count);
    i += length;
  }
  return count;
}

std::size_t collect_windows1252(std::string_view text, std::uint8_t* codes) {
  std::size_t count = 0;
  for (unsigned char byte : std::basic_string_view<unsigned char>(unsigned_bytes(text), text.size())) {
    keep_if_letter(code_of[byte], codes, count);
  }
  return count;
}

// The code of the character at bytes[i] of checked text, or no_letter, and
// its length in bytes.
std::uint8_t code_at(const unsigned char* bytes, std::size_t i, Encoding encoding, std::size_t& length) {
  unsigned char lead = bytes[i];
  length = encoding == Encoding::utf8 ? checked_sequence_length(lead) : 1;
  if (length == 1) return code_of[lead];
  return lead == umlaut_lead ? code_after_umlaut_lead(bytes[i + 1]) : no_letter;
}

// The second pass goes through the text in blocks whose output, at most two
// bytes per input byte plus one written ahead, fits one chunk of `output`.
std::size_t block_size(const ChunkedOutput& output) { return output.chunk_size() / 2 - 8; }

// Each character takes the branch-free road of keep_if_letter: a letter's
// bytes are read for every ASCII character and written as two bytes, of which
// only the letter's length counts; past the last code the last one is read
// again, not beyond.
void write_utf8(std::string_view text, std::span<const std::uint8_t> codes, ChunkedOutput& output) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t size = text.size();
  std::size_t last = codes.size() - 1;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < size) {
    std::size_t end = std::min(size, i + block_size(output));
    auto* out = reinterpret_cast<unsigned char*>(output.reserve(output.chunk_size()));
    while (i < end) {
      unsigned char lead = bytes[i];
      if (lead < 0x80) {
        bool letter = code_of[lead] != no_letter;
        Utf8Letter replacement = utf8_of[codes[std::min(next, last)]];
        out[0] = letter ? replacement.first : lead;
        out[1] = replacement.second;
        out += letter ? replacement.length : 1;
        next += letter;
        ++i;
      } else if (lead == umlaut_lead && code_after_umlaut_lead(bytes[i + 1]) != no_letter) {
        Utf8Letter replacement = utf8_of[codes[next++]];
        out[0] = replacement.first;
        out[1] = replacement.second;
        out += replacement.length;
        i += 2;
      } else {
        std::size_t length = checked_sequence_length(lead);
        out = std::copy_n(bytes + i, length, out);
        i += length;
      }
    }
    output.commit(reinterpret_cast<char*>(out));
  }
}

void write_windows1252(std::string_view text, std::span<const std::uint8_t> codes,
                       ChunkedOutput& output) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t last = codes.size() - 1;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = std::min(text.size(), i + block_size(output));
    char* out = output.reserve(end - i);
    for (; i < end; ++i) {
      unsigned char byte = bytes[i];
      bool letter = code_of[byte] != no_letter;
      unsigned char replacement = windows1252_of[codes[std::min(next, last)]];
      *out++ = static_cast<char>(letter ? replacement : byte);
      next += letter;
    }
    output.commit(out);
  }
}

}  // namespace

LetterCodes collect_letters(std::string_view bytes, Encoding encoding) {
  // A text has at most as many letters as bytes. The room beyond its letters
  // is never touched, so the system never has to provide it.
  LetterCodes letters(bytes.size());
  letters.set_size(encoding == Encoding::utf8 ? collect_utf8(bytes, letters.data())
                                              : collect_windows1252(bytes, letters.data()));
  return letters;
}

std::vector<std::size_t> letter_runs(std::string_view bytes, Encoding encoding) {
  std::vector<std::size_t> runs;
  std::size_t run = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < bytes.size(); i += length) {
    if (code_at(unsigned_bytes(bytes), i, encoding, length) != no_letter) {
      ++run;
    } else if (run > 0) {
      runs.push_back(std::exchange(run, 0));
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

void write_with_letters(std::string_view bytes, Encoding encoding,
                        std::span<const std::uint8_t> codes, ChunkedOutput& output) {
  if (codes.empty()) {
    output.append(bytes);
  } else if (encoding == Encoding::utf8) {
    write_utf8(bytes, codes, output);
  } else {
    write_windows1252(bytes, codes, output);
  }
}

}  // namespace quirvel::cli
