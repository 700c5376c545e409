/*
 * Builds the benchmark texts by drawing from fixed tables with a seeded generator. german_prose
 * has a ProseWriter add whole sentences until the length is reached and then cuts, while
 * letters_only draws each unit straight from the alphabet. Both start a new generator per call, so
 * equal lengths give equal texts, and a shorter text is the beginning of a longer one.
 */
#include "bench/german_text.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/alphabet.h"

namespace quirvel::bench {
namespace {

constexpr std::array<std::u16string_view, 64> words = {
    u"der",     u"die",    u"das",    u"und",       u"nicht",     u"über",     u"für",
    u"schön",   u"größer", u"müssen", u"Straße",    u"Mädchen",   u"Bäume",    u"Tür",
    u"Öffnung", u"Übung",  u"heißt",  u"weiß",      u"König",     u"Hände",    u"früh",
    u"grün",    u"hören",  u"können", u"möchte",    u"Schlüssel", u"Gemüse",   u"fährt",
    u"läuft",   u"Brücke", u"Glück",  u"Frühstück", u"Käse",      u"Märchen",  u"Häuser",
    u"Vögel",   u"Füße",   u"Ärger",  u"Stadt",     u"Wald",      u"Abend",    u"Morgen",
    u"Wasser",  u"Feuer",  u"im",     u"auf",       u"mit",       u"nach",     u"wieder",
    u"immer",   u"Zeit",   u"Jahr",   u"1848",      u"12",        u"Fluss",    u"Reise",
    u"Bahnhof", u"Zug",    u"kommt",  u"ging",      u"sah",       u"Menschen", u"Geschichte",
    u"Brief",
};

// The doubled full stop gives plain statements two draws in six, the other endings one each.
constexpr std::array<std::u16string_view, 6> sentence_ends = {
    u". ", u". ", u"! ", u"? ", u": „Ja“. ", u" – so war es. ",
};

constexpr std::size_t line_length = 72;

// A fixed generator, so that every platform and library makes the same text.
class Xorshift {
 public:
  std::uint32_t next(std::uint32_t below) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ % below;
  }

 private:
  // Must start nonzero: shifts and XORs of zero stay zero, and every draw would be the same.
  std::uint32_t state_ = 2463534242u;
};

class ProseWriter {
 public:
  explicit ProseWriter(std::size_t units) : units_(units) { text_.reserve(units + 64); }

  std::u16string finish() && {
    while (text_.size() < units_) write_sentence();
    // The loop ends at or past units_, so this never pads; it cuts the last sentence, if need be
    // inside a word.
    text_.resize(units_);
    return std::move(text_);
  }

 private:
  void write_sentence() {
    std::uint32_t word_count = 4 + random_.next(12);
    for (std::uint32_t i = 0; i < word_count; ++i) {
      if (i > 0) write(random_.next(8) == 0 ? u", " : u" ");
      write(words[random_.next(words.size())]);
    }
    write(sentence_ends[random_.next(sentence_ends.size())]);
    if (random_.next(12) == 0) write(u"\n\n");
  }

  // Breaks lines the way a writer would, at the first space past the line length.
  void write(std::u16string_view piece) {
    for (char16_t c : piece) {
      // The newline replaces the space, so a break adds no units; a word begun before column 72 is
      // finished on its line.
      if (c == u' ' && column_ >= line_length) c = u'\n';
      text_.push_back(c);
      column_ = c == u'\n' ? 0 : column_ + 1;
    }
  }

  std::size_t units_;
  std::u16string text_;
  std::size_t column_ = 0;
  Xorshift random_;
};

}  // namespace

std::u16string german_prose(std::size_t units) { return ProseWriter(units).finish(); }

std::u16string letters_only(std::size_t units) {
  std::u16string text(units, u'\0');
  Xorshift random;
  for (char16_t& c : text) c = alphabet[random.next(alphabet.size())];
  return text;
}

}  // namespace quirvel::bench
