/*
 * Prices a decoding as a sum of integer costs and uses the same prices to guess a lost letter.
 * Text with word boundaries is priced run by run through the segmenter; other text adds trigram
 * costs of the letter stream to the segmentation of half-overlapping stretches. Segmentation costs
 * and guesses are looked up first in two stores, under keys built in the one shared buffer key_,
 * so a key must be used before the next is built. The reading mode set in the constructor applies
 * to both stores, which is why the keys leave out language and letter case.
 */
#include "repair/decoding_cost.h"

#include <algorithm>
#include <limits>

#include "core/alphabet.h"
#include "finder/decoded_letters.h"
#include "finder/text_shape.h"
#include "repair/slips.h"
#include "repair/tuning.h"

namespace quirvel::repair {
namespace {

// The letter trigrams of `letters` read as one stream, each counted where
// `counted` says so by the index of its last letter.
template <typename Counted>
std::int64_t stream_cost(std::span<const std::uint8_t> letters, const finder::LanguageModel& model,
                         finder::Table table, Counted counted) {
  std::int64_t cost = 0;
  // A trigram needs two letters before its last, so fewer than three letters cost 0.
  for (std::size_t i = 2; i < letters.size(); ++i) {
    if (!counted(i)) continue;
    cost += model.cost(table, finder::class_of_code[letters[i - 2]],
                       finder::class_of_code[letters[i - 1]], finder::class_of_code[letters[i]]);
  }
  return cost;
}

std::int64_t stream_cost(std::span<const std::uint8_t> letters, const finder::LanguageModel& model,
                         finder::Table table) {
  return stream_cost(letters, model, table, [](std::size_t) { return true; });
}

// Where a letter is to be guessed, its key holds this byte, which no letter
// code is.
constexpr std::uint8_t masked_letter = 0xFF;
static_assert(letter_count <= masked_letter);

// The letters a guess may be: a–z, ä ö ü ß, or A–Z, Ä Ö Ü and ß; and a
// digit, which stands for all of them.
std::vector<std::uint8_t> guessable_codes(bool lower_case) {
  std::vector<std::uint8_t> codes;
  for (std::size_t code = first_capital_code; code < letter_count; ++code) {
    auto c = static_cast<std::uint8_t>(code);
    bool sharp_s = alphabet[code] == u'\u00DF';
    // With lower_case true the comparison keeps codes that are not capitals, with false the
    // capitals. ß is tested separately so that it gets into both lists.
    if (sharp_s || is_capital_code(c) != lower_case) codes.push_back(c);
  }
  codes.push_back(unknown_placeholder);  // last: a letter wins a tie
  return codes;
}

}  // namespace

finder::Language likelier_language(std::span<const std::uint8_t> decoding,
                                   const finder::LanguageModel& model) {
  // A tie goes to German, so a decoding of fewer than three letters, which costs 0 in both tables,
  // is read as German.
  return stream_cost(decoding, model, finder::Table::de_stream) <=
                 stream_cost(decoding, model, finder::Table::en_stream)
             ? finder::Language::german
             : finder::Language::english;
}

ReadAs read_as(const finder::Geheimtext& text, std::size_t modul,
               const finder::LanguageModel& model) {
  finder::TextShape shape = finder::shape_of(text);
  return {.word_boundaries = shape.word_boundaries,
          .mostly_lower_case = shape.mostly_lower_case,
          .language = likelier_language(finder::decoded(text.codes, modul), model)};
}

DecodingCost::DecodingCost(const finder::LanguageModel& model, ReadAs read_as,
                           std::size_t sample_period)
    : model_(model),
      read_as_(read_as),
      sample_period_(sample_period),
      segmenter_(model, read_as.mostly_lower_case) {}

finder::Table DecodingCost::stream_table() const noexcept {
  return finder::table_of(read_as_.language, finder::Reading::stream);
}

std::int64_t DecodingCost::segmentation_cost(std::span<const std::uint8_t> letters,
                                             finder::Ends ends) {
  return segmenter_.cost(letters, ends, read_as_.language);
}

std::span<const std::uint8_t> DecodingCost::key(std::span<const std::uint8_t> letters,
                                                finder::Ends ends) {
  key_.assign(letters.begin(), letters.end());
  // The two flags share a byte: bit 0 for a cut start, bit 1 for a cut end, so both cut gives 3.
  // Together with the eight price bytes the tail is always nine bytes long, so two keys can only
  // be equal if their letters are.
  key_.push_back(static_cast<std::uint8_t>(ends.cut_at_start | ends.cut_at_end << 1));
  // Every part of the ends changes the cost, the price of a cut end too.
  auto price = static_cast<std::uint64_t>(ends.cut_at_end_price);
  // Lowest byte first: a price of 300 is stored as 44, 1 and six zeros.
  for (int shift = 0; shift < 64; shift += 8) {
    key_.push_back(static_cast<std::uint8_t>(price >> shift));
  }
  return key_;
}

std::int64_t DecodingCost::kept_segmentation_cost(std::span<const std::uint8_t> letters,
                                                  finder::Ends ends) {
  return segmentation_costs_(key(letters, ends), [&] { return segmentation_cost(letters, ends); });
}

std::int64_t DecodingCost::cost(std::span<const std::uint8_t> decoding,
                                std::span<const std::size_t> runs) {
  std::int64_t cost = 0;
  if (!read_as_.word_boundaries) {
    cost +=
        stream_cost(decoding, model_, stream_table(), [this](std::size_t k) { return sampled(k); });
    // Were read_stretch_letters 40, a text of 50 letters would be read as [0, 40) and [20, 50).
    // The break then ends the loop; without it [40, 50), which lies wholly inside the last
    // stretch, would be paid for again.
    for (std::size_t start = 0; start < decoding.size(); start += read_stretch_letters / 2) {
      std::size_t end = std::min(decoding.size(), start + read_stretch_letters);
      // A stretch is taken or skipped by its first letter alone, and once taken is read to its own
      // end. The trigrams above are sampled by their last letter instead.
      if (sampled(start)) {
        cost += kept_segmentation_cost(
            decoding.subspan(start, end - start),
            {.cut_at_start = start > 0, .cut_at_end = end < decoding.size()});
      }
      if (end == decoding.size()) break;
    }
    return cost;
  }
  // The lengths in `runs` must not add up to more than the decoding holds, as subspan does not
  // check. Each run is sampled by its first letter and priced whole.
  std::size_t start = 0;
  for (std::size_t length : runs) {
    if (sampled(start)) cost += kept_segmentation_cost(decoding.subspan(start, length), {});
    start += length;
  }
  return cost;
}

std::int64_t DecodingCost::whole_cost(std::span<const std::uint8_t> decoding,
                                      std::span<const std::size_t> runs) {
  if (read_as_.word_boundaries) return cost(decoding, runs);
  // Goes straight to the segmenter, past the kept costs, and ignores the sample period. No stretch
  // borders fall inside the text, so shifting a word cannot change how it is cut up.
  return segmentation_cost(decoding, {.cut_at_end = true}) +
         stream_cost(decoding, model_, stream_table());
}

// The guess reads the letters of the run that holds letter k, or without
// word boundaries those around it; what they are decides it.
DecodingCost::Around DecodingCost::around(std::size_t size, std::span<const std::size_t> runs,
                                          std::size_t k) const {
  if (!read_as_.word_boundaries) {
    // Taking the smaller of k and the window keeps the unsigned difference from wrapping near the
    // start: k = 3 gives start 0 for any window of three letters or more.
    std::size_t start = k - std::min(k, letters_around_guess);
    std::size_t end = std::min(size, k + letters_around_guess + 1);
    return {start, end, {.cut_at_start = start > 0, .cut_at_end = end < size}};
  }
  auto [start, end] = run_holding(runs, k);
  return {start, end, {}};
}

bool DecodingCost::next_to_digit(std::span<const std::uint8_t> decoding,
                                 std::span<const std::size_t> runs, std::size_t k) const {
  Around letters = around(decoding.size(), runs, k);
  auto digit_at = [&](std::size_t i) {
    return i >= letters.start && i < letters.end &&
           finder::class_of_code[decoding[i]] == finder::digit;
  };
  // At k = 0, k - 1 wraps to the largest index, which the bounds test in digit_at turns down
  // before anything is read. The same test hides a digit that belongs to the neighbouring run.
  return digit_at(k - 1) || digit_at(k + 1);
}

std::uint8_t DecodingCost::likeliest_letter(std::vector<std::uint8_t>& decoding,
                                            std::span<const std::size_t> runs, std::size_t k) {
  // Next to a digit, a letter is as likely as a digit (N48, 3a): language
  // cannot tell which.
  if (next_to_digit(decoding, runs, k)) {
    decoding[k] = unknown_placeholder;
    return decoding[k];
  }
  Around read = around(decoding.size(), runs, k);
  // Masking has to come before the key is built: the key then no longer depends on what stood at
  // k, yet still tells which place is guessed. The same surroundings elsewhere in the text find
  // the same kept guess.
  decoding[k] = masked_letter;
  std::span<const std::uint8_t> letters =
      key(std::span<const std::uint8_t>(decoding).subspan(read.start, read.end - read.start),
          read.ends);
  // best_letter overwrites decoding[k] while it tries choices, which leaves the key intact because
  // that is a copy in key_. This assignment puts the winner in place, whether it was kept or newly
  // worked out.
  decoding[k] = best_letters_(
      letters, [&] { return best_letter(decoding, read.start, read.end, read.ends, k); });
  return decoding[k];
}

std::uint8_t DecodingCost::best_letter(std::vector<std::uint8_t>& decoding, std::size_t start,
                                       std::size_t end, finder::Ends ends, std::size_t k) {
  static const std::vector<std::uint8_t> lower = guessable_codes(true);
  static const std::vector<std::uint8_t> upper = guessable_codes(false);
  const std::vector<std::uint8_t>& choices = read_as_.mostly_lower_case ? lower : upper;
  auto letters = std::span<const std::uint8_t>(decoding).subspan(start, end - start);
  std::span<const std::int64_t> costs =
      segmenter_.costs_with_each(letters, ends, k - start, choices, read_as_.language);
  // Of the stream's trigrams, only those that hold the letter differ.
  std::size_t first = k - std::min(k - start, std::size_t{2});
  auto around = std::span<std::uint8_t>(decoding).subspan(first, std::min(end, k + 3) - first);
  std::uint8_t best = choices.front();
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    decoding[k] = choices[i];
    std::int64_t cost = costs[i];
    // As in cost(), trigrams count only where there are no word boundaries. costs[i] belongs to
    // choices[i], so both are read at the same index.
    if (!read_as_.word_boundaries) cost += stream_cost(around, model_, stream_table());
    // Strictly less, so the earlier choice keeps a tie; the digit placeholder stands last and wins
    // only when it is cheaper than every letter.
    if (cost < least) {
      least = cost;
      best = choices[i];
    }
  }
  return best;
}

}  // namespace quirvel::repair
