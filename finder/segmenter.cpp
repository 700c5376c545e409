#include "finder/segmenter.h"

#include <algorithm>
#include <limits>

#include "core/alphabet.h"
#include "finder/tuning.h"

namespace quirvel::finder {
namespace {

template <std::size_t N>
using Costs = std::array<std::int64_t, N>;

// Every place is reached, as a single letter is a piece of its own.
constexpr std::int64_t unreached = std::numeric_limits<std::int64_t>::max();

// The compass points that coordinates write against their numbers: N, S,
// E, W, and O (Ost) in German.
constexpr bool is_compass_point(LetterClass c) noexcept {
  constexpr auto of = [](char letter) { return static_cast<LetterClass>(1 + letter - 'a'); };
  return c == of('n') || c == of('s') || c == of('e') || c == of('w') || c == of('o');
}

// A piece of letters grown one letter at a time from its start.
template <std::size_t N>
struct Piece {
  WordHash hash;
  Costs<N> trigrams{};
  LetterClass first = word_boundary;
  LetterClass a = word_boundary;
  LetterClass b = word_boundary;
  std::int64_t letters = 0;
  bool number = false;  // it holds a digit
};

// The letters being split into words in N languages, and what a piece of
// them costs as a word.
template <std::size_t N>
struct Split {
  const LanguageModel& model;
  std::array<Language, N> languages;
  std::span<const std::uint8_t> codes;
  Ends ends;
  bool capitals_start_words;
  Numbers numbers;

  // One past the last letter that a piece from `start` may reach.
  std::size_t reach(std::size_t start) const noexcept {
    return std::min(codes.size(), start + longest_segmented_word);
  }

  // Whether `piece` may take `code` too. With numbers apart, a piece is a
  // word of letters, or a number: digits, led by at most a compass point.
  bool takes(const Piece<N>& piece, std::uint8_t code) const noexcept {
    if (piece.letters == 0) return true;
    if (capitals_start_words && is_capital_code(code)) return false;
    if (numbers == Numbers::among_letters) return true;
    bool digit_next = class_of_code[code] == digit;
    if (piece.letters == 1 && piece.first != digit && digit_next) {
      return is_compass_point(piece.first);
    }
    return digit_next == piece.number;
  }

  // Grows `piece`, which starts at `start`, by `code` at `last`: what the
  // piece then costs as one word in each language.
  Costs<N> grow(Piece<N>& piece, std::size_t start, std::size_t last,
                std::uint8_t code) const noexcept {
    LetterClass c = class_of_code[code];
    piece.hash.add(c);
    if (piece.letters++ == 0) piece.first = c;
    piece.number |= c == digit && numbers == Numbers::apart;
    if (piece.number) return {};
    bool cut_at_end = last + 1 == codes.size() && ends.cut_at_end;
    bool cut_at_start = start == 0 && ends.cut_at_start;
    bool known = piece.letters > 1 && model.knows_word(piece.hash);
    Costs<N> costs;
    for (std::size_t l = 0; l < N; ++l) {
      Table table = table_of(languages[l], Reading::words);
      piece.trigrams[l] += model.cost(table, piece.a, piece.b, c);
      std::int64_t word = piece.trigrams[l] + model.cost(table, piece.b, c, word_boundary);
      if (known) {
        unsigned bits = model.frequency_bits(languages[l], piece.hash);
        word = std::min(
            word, bits != 0 ? bits * bit
                            : std::max(rare_word_cost, piece.letters * rare_word_cost_per_letter));
      } else if (!cut_at_start) {
        word += unknown_piece_penalty;
      }
      if (cut_at_end) word = std::min(word, piece.trigrams[l] + ends.cut_at_end_price);
      costs[l] = word;
    }
    piece.a = piece.b;
    piece.b = c;
    return costs;
  }

  // best[i]: the cheapest split of the letters before place i, for every
  // place up to `until`, of words that end there at the latest.
  void before(std::size_t until, std::vector<Costs<N>>& best) const {
    Costs<N> none;
    none.fill(unreached);
    best.assign(until + 1, none);
    best[0] = {};
    for (std::size_t start = 0; start < until; ++start) {
      Piece<N> piece;
      for (std::size_t last = start; last < std::min(reach(start), until); ++last) {
        if (!takes(piece, codes[last])) break;
        Costs<N> word = grow(piece, start, last, codes[last]);
        for (std::size_t l = 0; l < N; ++l) {
          best[last + 1][l] = std::min(best[last + 1][l], best[start][l] + word[l]);
        }
      }
    }
  }

  // best[i - from]: the cheapest split of the letters from place i on, for
  // every place from `from`.
  void after(std::size_t from, std::vector<Costs<N>>& best) const {
    Costs<N> none;
    none.fill(unreached);
    best.assign(codes.size() + 1 - from, none);
    best.back() = {};
    for (std::size_t start = codes.size(); start-- > from;) {
      Piece<N> piece;
      for (std::size_t last = start; last < reach(start); ++last) {
        if (!takes(piece, codes[last])) break;
        Costs<N> word = grow(piece, start, last, codes[last]);
        for (std::size_t l = 0; l < N; ++l) {
          best[start - from][l] =
              std::min(best[start - from][l], word[l] + best[last + 1 - from][l]);
        }
      }
    }
  }
};

}  // namespace

LanguageCosts Segmenter::cost(std::span<const std::uint8_t> codes, Ends ends) {
  Split<2> split{model_,  {Language::german, Language::english}, codes, ends, capitals_start_words_,
                 numbers_};
  split.before(codes.size(), both_before_);
  return both_before_.back();
}

std::int64_t Segmenter::cost(std::span<const std::uint8_t> codes, Ends ends, Language language) {
  Split<1> split{model_, {language}, codes, ends, capitals_start_words_, numbers_};
  split.before(codes.size(), before_);
  return before_.back()[0];
}

// Every split has one word that holds letter k: the cheapest split with a
// letter there is the cheapest over those words of the split before the
// word, the word, and the split after it.
std::span<const std::int64_t> Segmenter::costs_with_each(std::span<const std::uint8_t> codes,
                                                         Ends ends, std::size_t k,
                                                         std::span<const std::uint8_t> choices,
                                                         Language language) {
  Split<1> split{model_, {language}, codes, ends, capitals_start_words_, numbers_};
  split.before(k, before_);
  split.after(k + 1, after_);
  // The words that may hold letter k, grown up to it.
  struct Grown {
    std::size_t start;
    Piece<1> piece;
  };
  std::array<Grown, longest_segmented_word> words;
  std::size_t word_count = 0;
  for (std::size_t start = k + 1 - std::min(k + 1, longest_segmented_word); start <= k; ++start) {
    Piece<1> piece;
    bool whole = true;
    for (std::size_t last = start; last < k && whole; ++last) {
      whole = split.takes(piece, codes[last]);
      if (whole) split.grow(piece, start, last, codes[last]);
    }
    if (whole) words[word_count++] = {start, piece};
  }
  tried_.clear();
  for (std::uint8_t choice : choices) {
    std::int64_t least = unreached;
    for (const auto& [start, grown] : std::span(words).first(word_count)) {
      Piece<1> piece = grown;
      for (std::size_t last = k; last < split.reach(start); ++last) {
        std::uint8_t code = last == k ? choice : codes[last];
        if (!split.takes(piece, code)) break;
        std::int64_t word = split.grow(piece, start, last, code)[0];
        least = std::min(least, before_[start][0] + word + after_[last + 1 - (k + 1)][0]);
      }
    }
    tried_.push_back(least);
  }
  return tried_;
}

}  // namespace quirvel::finder
