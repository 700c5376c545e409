#include "pipeline/letter_codes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "pipeline/letter_masks.h"
#include "core/alphabet.h"
#include "unicode/utf8.h"

namespace quirvel::pipeline {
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
// standing for U+00C0 plus that byte's low six bits. In valid UTF-8 a byte
// that follows C3 is always that second byte, so whether a byte ends a letter,
// and which, follows from the byte and whether the one before it is C3: the
// code of byte b is utf8_letter_code[256 * (byte before == C3) + b].
constexpr unsigned char umlaut_lead = 0xC3;

constexpr std::array<std::uint8_t, 512> make_utf8_letter_codes() {
  std::array<std::uint8_t, 512> codes{};
  codes.fill(no_letter);
  for (std::size_t byte = 0; byte < 0x80; ++byte) codes[byte] = code_of[byte];
  for (std::size_t byte = 0x80; byte < 0xC0; ++byte) codes[256 + byte] = code_of[byte + 0x40];
  return codes;
}

constexpr std::array<std::uint8_t, 512> utf8_letter_code = make_utf8_letter_codes();

// The index of a byte in the tables of UTF-8, taken from a table too: a
// comparison would set part of a register, and the processor would then wait
// for that register's last value, which can lie on the chain from byte to
// byte.
constexpr std::array<std::uint16_t, 256> make_umlaut_lead_offsets() {
  std::array<std::uint16_t, 256> offsets{};
  offsets[umlaut_lead] = 256;
  return offsets;
}

constexpr std::array<std::uint16_t, 256> umlaut_lead_offset = make_umlaut_lead_offsets();

std::size_t utf8_index(unsigned char before, unsigned char byte) { return umlaut_lead_offset[before] + byte; }

std::uint8_t utf8_code(unsigned char before, unsigned char byte) { return utf8_letter_code[utf8_index(before, byte)]; }

// What the second pass needs to know of a byte, as numbers rather than
// comparisons, for the same reason: whether it ends a letter (bit 0) and
// whether it is an umlaut's second byte, whose lead byte the output steps
// back over (bit 1).
constexpr std::uint8_t ends_letter = 1;
constexpr std::uint8_t steps_back = 2;

constexpr std::array<std::uint8_t, 512> make_utf8_kinds() {
  std::array<std::uint8_t, 512> kinds{};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (utf8_letter_code[i] != no_letter) kinds[i] = i < 256 ? ends_letter : ends_letter | steps_back;
  }
  return kinds;
}

constexpr std::array<std::uint8_t, 512> utf8_kind = make_utf8_kinds();

// UTF-8 checked by a finite automaton whose transitions for one byte are
// packed into one 64-bit word: a state is the position of its six-bit field,
// and that field holds the state that follows the byte. The next state is
// then one shift of the byte's word, which keeps the chain from byte to byte
// a single instruction long. The states after a lead byte say what the next
// byte must be, narrower than 80..BF where that rules out overlong forms,
// surrogates and code points above U+10FFFF.
enum Utf8State : std::uint64_t {
  complete = 0,
  invalid = 6,
  one_more = 12,    // any 80..BF, then complete
  two_more = 18,    // any 80..BF, then one_more
  after_e0 = 24,    // A0..BF, then one_more
  after_ed = 30,    // 80..9F, then one_more
  after_f0 = 36,    // 90..BF, then two_more
  three_more = 42,  // any 80..BF, then two_more
  after_f4 = 48,    // 80..8F, then two_more
};

constexpr Utf8State after_lead(std::size_t byte) {
  if (byte < 0x80) return complete;
  if (byte >= 0xC2 && byte <= 0xDF) return one_more;
  if (byte == 0xE0) return after_e0;
  if (byte == 0xED) return after_ed;
  if (byte >= 0xE1 && byte <= 0xEF) return two_more;
  if (byte == 0xF0) return after_f0;
  if (byte >= 0xF1 && byte <= 0xF3) return three_more;
  if (byte == 0xF4) return after_f4;
  return invalid;
}

constexpr Utf8State after_continuation(Utf8State state, std::size_t byte) {
  auto within = [byte](std::size_t low, std::size_t high) { return byte >= low && byte <= high; };
  switch (state) {
    case one_more: return within(0x80, 0xBF) ? complete : invalid;
    case two_more: return within(0x80, 0xBF) ? one_more : invalid;
    case after_e0: return within(0xA0, 0xBF) ? one_more : invalid;
    case after_ed: return within(0x80, 0x9F) ? one_more : invalid;
    case after_f0: return within(0x90, 0xBF) ? two_more : invalid;
    case three_more: return within(0x80, 0xBF) ? two_more : invalid;
    case after_f4: return within(0x80, 0x8F) ? two_more : invalid;
    default: return invalid;
  }
}

constexpr std::array<std::uint64_t, 256> make_utf8_transitions() {
  constexpr Utf8State states[] = {complete, invalid,  one_more, two_more,  after_e0,
                                  after_ed, after_f0, three_more, after_f4};
  std::array<std::uint64_t, 256> transitions{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    for (Utf8State state : states) {
      Utf8State next = state == complete ? after_lead(byte) : after_continuation(state, byte);
      transitions[byte] |= std::uint64_t{next} << state;
    }
  }
  return transitions;
}

constexpr std::array<std::uint64_t, 256> utf8_transitions = make_utf8_transitions();

// What the second pass writes for a character: up to two bytes, the first in
// the low byte, and above them how far the output moves on.
constexpr std::uint32_t written(unsigned char first, unsigned char second, std::uint32_t length) {
  return length << 16 | std::uint32_t{second} << 8 | first;
}

constexpr std::array<std::uint32_t, alphabet.size()> make_utf8_letters() {
  std::array<std::uint32_t, alphabet.size()> letters{};
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    auto c = static_cast<unsigned char>(alphabet[i]);
    letters[i] = c < 0x80 ? written(c, 0, 1)
                          : written(umlaut_lead, static_cast<unsigned char>(0x80 | (c & 0x3F)), 2);
  }
  return letters;
}

constexpr std::array<std::uint32_t, alphabet.size()> utf8_of = make_utf8_letters();

constexpr std::array<unsigned char, alphabet.size()> make_windows1252_letters() {
  std::array<unsigned char, alphabet.size()> letters{};
  for (std::size_t i = 0; i < alphabet.size(); ++i) letters[i] = static_cast<unsigned char>(alphabet[i]);
  return letters;
}

constexpr std::array<unsigned char, alphabet.size()> windows1252_of = make_windows1252_letters();

// Whether a Windows-1252 byte is a letter, as a number (see utf8_index).
constexpr std::array<std::uint8_t, 256> make_letter_flags() {
  std::array<std::uint8_t, 256> flags{};
  for (std::size_t byte = 0; byte < 256; ++byte) flags[byte] = code_of[byte] != no_letter;
  return flags;
}

constexpr std::array<std::uint8_t, 256> is_letter = make_letter_flags();

const unsigned char* unsigned_bytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

// Every code is stored, letter or not, and only a letter's advances the
// count: no branch per character, which mixed text would mispredict.
void keep_if_letter(std::uint8_t code, std::uint8_t* codes, std::size_t& count) {
  codes[count] = code;
  count += code != no_letter;
}

#if QUIRVEL_LETTER_MASKS
std::size_t keep_block_letters(letter_masks::BlockCodes block, std::uint8_t* codes, std::size_t count,
                               bool ssse3) {
  return count + (ssse3 ? letter_masks::keep_letters_ssse3(block.codes, block.letters, codes + count)
                        : letter_masks::keep_letters_sse2(block.codes, block.letters, codes + count));
}
#endif

std::size_t collect_utf8(std::string_view text, std::uint8_t* codes) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::uint64_t state = complete;
  std::size_t count = 0;
  std::size_t i = 0;
  // x86 shifts count modulo 64 anyway, so the mask costs no instruction.
  auto check = [&state](unsigned char byte) { state = utf8_transitions[byte] >> (state & 63); };
#if QUIRVEL_LETTER_MASKS
  bool ssse3 = letter_masks::has_ssse3();
  for (; i + letter_masks::block <= text.size(); i += letter_masks::block) {
    for (std::size_t j = 0; j < letter_masks::block; ++j) check(bytes[i + j]);
    count = keep_block_letters(letter_masks::utf8_codes(bytes + i, i > 0 ? bytes[i - 1] : 0), codes, count,
                               ssse3);
  }
#endif
  for (; i < text.size(); ++i) {
    check(bytes[i]);
    keep_if_letter(utf8_code(i > 0 ? bytes[i - 1] : 0, bytes[i]), codes, count);
  }
  if ((state & 63) != complete) throw DecodeError(unicode::valid_utf8_length(text));
  return count;
}

std::size_t collect_windows1252(std::string_view text, std::uint8_t* codes) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t count = 0;
  std::size_t i = 0;
#if QUIRVEL_LETTER_MASKS
  bool ssse3 = letter_masks::has_ssse3();
  for (; i + letter_masks::block <= text.size(); i += letter_masks::block) {
    count = keep_block_letters(letter_masks::windows1252_codes(bytes + i), codes, count, ssse3);
  }
#endif
  for (; i < text.size(); ++i) keep_if_letter(code_of[bytes[i]], codes, count);
  return count;
}

// The second pass goes through the text in blocks whose output, at most two
// bytes per input byte of the block and one more byte, fits one chunk of
// `output` with room for 16 bytes written ahead.
std::size_t block_size(const ChunkedOutput& output) { return output.chunk_size() / 2 - 9; }

// Each byte takes the branch-free road of keep_if_letter: the bytes of the
// next letter are read for every byte, two are written, and the output moves
// on by the letter's length where a letter ends, by one byte elsewhere. The
// second byte of an umlaut first steps back over its lead byte C3, written
// the step before. Past the last code the last one is read again, not beyond.
unsigned char* write_utf8_bytes(const unsigned char* bytes, std::size_t i, std::size_t end,
                                std::span<const std::uint8_t> codes, std::size_t& next, unsigned char* out) {
  std::size_t last = codes.size() - 1;
  unsigned char before = i > 0 ? bytes[i - 1] : 0;
  for (; i < end; ++i) {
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
  return out;
}

#if QUIRVEL_LETTER_MASKS
// Blocks of 16 bytes as long as a block and the 16 bytes after it lie in the
// text: what lies between two letters is copied 16 bytes at a time, which may
// write up to 16 bytes ahead, and each letter is written where it falls.
// Returns where the output of the bytes up to `i` ends.
unsigned char* write_utf8_blocks(const unsigned char* bytes, std::size_t& i, std::size_t end,
                                 std::size_t size, const std::uint8_t* codes, std::size_t& next,
                                 unsigned char* out) {
  using letter_masks::block;
  std::size_t unwritten = i;
  unsigned char before = i > 0 ? bytes[i - 1] : 0;
  for (; i + block <= end && i + 2 * block <= size; i += block) {
    letter_masks::Utf8Letters letters = letter_masks::utf8_letters(bytes + i, before);
    before = bytes[i + block - 1];
    for (unsigned ends = letters.ends; ends != 0; ends &= ends - 1) {
      auto j = static_cast<unsigned>(std::countr_zero(ends));
      std::size_t start = i + j - ((letters.umlauts >> j) & 1);
      std::size_t between = start - unwritten;
      std::memcpy(out, bytes + unwritten, block);
      if (between > block) std::memcpy(out + block, bytes + unwritten + block, between - block);
      out += between;
      std::uint32_t put = utf8_of[codes[next++]];
      out[0] = static_cast<unsigned char>(put);
      out[1] = static_cast<unsigned char>(put >> 8);
      out += put >> 16;
      unwritten = i + j + 1;
    }
  }
  std::memcpy(out, bytes + unwritten, i - unwritten);
  return out + (i - unwritten);
}
#endif

// A block never ends just after C3, so that an umlaut's step back stays in
// the chunk.
void write_utf8(std::string_view text, std::span<const std::uint8_t> codes, ChunkedOutput& output) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t size = text.size();
  std::size_t next = 0;
  for (std::size_t i = 0; i < size;) {
    std::size_t end = std::min(size, i + block_size(output));
    if (end < size && bytes[end - 1] == umlaut_lead) ++end;
    auto* out = reinterpret_cast<unsigned char*>(output.reserve(output.chunk_size()));
#if QUIRVEL_LETTER_MASKS
    out = write_utf8_blocks(bytes, i, end, size, codes.data(), next, out);
#endif
    out = write_utf8_bytes(bytes, i, end, codes, next, out);
    i = end;
    output.commit(reinterpret_cast<char*>(out));
  }
}

char* write_windows1252_bytes(const unsigned char* bytes, std::size_t i, std::size_t end,
                              std::span<const std::uint8_t> codes, std::size_t& next, char* out) {
  std::size_t last = codes.size() - 1;
  for (; i < end; ++i) {
    unsigned char byte = bytes[i];
    std::uint32_t letter = is_letter[byte];
    std::uint32_t letter_mask = 0u - letter;
    std::uint32_t replacement = windows1252_of[codes[std::min(next, last)]];
    *out++ = static_cast<char>(((replacement ^ byte) & letter_mask) ^ byte);
    next += letter;
  }
  return out;
}

#if QUIRVEL_LETTER_MASKS
// Each block of 16 bytes is copied whole and its letters written over it:
// with SSSE3 all at once, as long as 16 codes are left to read, and else one
// by one.
char* write_windows1252_blocks(const unsigned char* bytes, std::size_t& i, std::size_t end,
                               std::span<const std::uint8_t> codes, std::size_t& next, char* out) {
  using letter_masks::block;
  bool ssse3 = letter_masks::has_ssse3();
  for (; i + block <= end; i += block, out += block) {
    __m128i block_bytes = letter_masks::load(bytes + i);
    unsigned letters = letter_masks::windows1252_letters(block_bytes);
    if (ssse3 && next + block <= codes.size()) {
      next += letter_masks::put_letters_ssse3(block_bytes, letters, codes.data() + next, out);
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block_bytes);
    for (; letters != 0; letters &= letters - 1) {
      out[std::countr_zero(letters)] = static_cast<char>(windows1252_of[codes[next++]]);
    }
  }
  return out;
}
#endif

void write_windows1252(std::string_view text, std::span<const std::uint8_t> codes,
                       ChunkedOutput& output) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = std::min(text.size(), i + block_size(output));
    char* out = output.reserve(end - i);
#if QUIRVEL_LETTER_MASKS
    out = write_windows1252_blocks(bytes, i, end, codes, next, out);
#endif
    out = write_windows1252_bytes(bytes, i, end, codes, next, out);
    i = end;
    output.commit(out);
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
  letters.set_size(encoding == Encoding::utf8 ? collect_utf8(bytes, letters.data())
                                              : collect_windows1252(bytes, letters.data()));
  return letters;
}

// An umlaut in UTF-8 is one letter of two bytes: its lead byte C3 neither
// ends a run nor starts one.
std::vector<std::size_t> letter_runs(std::string_view bytes, Encoding encoding) {
  std::vector<std::size_t> runs;
  std::size_t run = 0;
  unsigned char before = 0;
  for (unsigned char byte : std::basic_string_view<unsigned char>(unsigned_bytes(bytes), bytes.size())) {
    bool letter = (encoding == Encoding::utf8 ? utf8_code(before, byte) : code_of[byte]) != no_letter;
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
  } else if (encoding == Encoding::utf8) {
    write_utf8(bytes, codes, output);
  } else {
    write_windows1252(bytes, codes, output);
  }
}

}  // namespace quirvel::pipeline
