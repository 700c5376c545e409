#include "repair/decoding_cost.h"

#include <algorithm>
#include <limits>

#include "core/alphabet.h"
#include "repair/tuning.h"

namespace quirvel::repair {
namespace {

// The letter trigrams of `letters` read as one stream, each counted where
// `counted` says so by the index of its last letter.
template <typename Counted>
std::int64_t stream_cost(std::span<const std::uint8_t> letters, const finder::LanguageModel& model,
                         finder::Table table, Counted counted) {
  std::int64_t cost = 0;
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

// The letters a guess may be: a–z, ä ö ü ß, or A–Z, Ä Ö Ü and ß.
std::vector<std::uint8_t> guessable_codes(bool lower_case) {
  std::vector<std::uint8_t> codes;
  for (std::size_t code = first_capital_code; code < letter_count; ++code) {
    auto c = static_cast<std::uint8_t>(code);
    bool sharp_s = alphabet[code] == u'\u00DF';
    if (sharp_s || is_capital_code(c) != lower_case) codes.push_back(c);
  }
  return codes;
}

}  // namespace

finder::Language likelier_language(std::span<const std::uint8_t> decoding,
                                   const finder::LanguageModel& model) {
  return stream_cost(decoding, model, finder::Table::de_stream) <=
                 stream_cost(decoding, model, finder::Table::en_stream)
             ? finder::Language::german
             : finder::Language::english;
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

// Kept under a hash of the letters and ends, and beside it the letters and
// ends themselves: a stretch whose hash another one holds is read afresh.
std::int64_t DecodingCost::kept_segmentation_cost(std::span<const std::uint8_t> letters,
                                                  finder::Ends ends) {
  finder::Fnv1a hash;
  for (std::uint8_t code : letters) hash.add(code);
  hash.add(static_cast<std::uint8_t>(ends.cut_at_start | ends.cut_at_end << 1));
  auto [kept, added] = kept_.try_emplace(hash.value());
  Kept& entry = kept->second;
  if (added) {
    entry = {{letters.begin(), letters.end()}, ends, segmentation_cost(letters, ends)};
  } else if (!std::equal(entry.letters.begin(), entry.letters.end(), letters.begin(),
                         letters.end()) ||
             entry.ends.cut_at_start != ends.cut_at_start ||
             entry.ends.cut_at_end != ends.cut_at_end) {
    return segmentation_cost(letters, ends);
  }
  return entry.cost;
}

std::int64_t DecodingCost::cost(std::span<const std::uint8_t> decoding,
                                std::span<const std::size_t> runs) {
  std::int64_t cost = 0;
  if (!read_as_.word_boundaries) {
    cost +=
        stream_cost(decoding, model_, stream_table(), [this](std::size_t k) { return sampled(k); });
    for (std::size_t start = 0; start < decoding.size(); start += read_stretch_letters / 2) {
      std::size_t end = std::min(decoding.size(), start + read_stretch_letters);
      if (sampled(start)) {
        cost += kept_segmentation_cost(
            decoding.subspan(start, end - start),
            {.cut_at_start = start > 0, .cut_at_end = end < decoding.size()});
      }
      if (end == decoding.size()) break;
    }
    return cost;
  }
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
  return segmentation_cost(decoding, {.cut_at_end = true}) +
         stream_cost(decoding, model_, stream_table());
}

std::uint8_t DecodingCost::likeliest_letter(std::vector<std::uint8_t>& decoding,
                                            std::span<const std::size_t> runs, std::size_t k) {
  std::size_t start = 0;
  std::size_t end = decoding.size();
  finder::Ends ends;
  if (read_as_.word_boundaries) {
    for (std::size_t length : runs) {
      if (start + length > k) {
        end = start + length;
        break;
      }
      start += length;
    }
  } else {
    start = k - std::min(k, letters_around_guess);
    end = std::min(decoding.size(), k + letters_around_guess + 1);
    ends = {.cut_at_start = start > 0, .cut_at_end = end < decoding.size()};
  }
  static const std::vector<std::uint8_t> lower = guessable_codes(true);
  static const std::vector<std::uint8_t> upper = guessable_codes(false);
  const std::vector<std::uint8_t>& choices = read_as_.mostly_lower_case ? lower : upper;
  auto letters = std::span<const std::uint8_t>(decoding).subspan(start, end - start);
  std::span<const std::int64_t> costs =
      segmenter_.costs_with_each(letters, ends, k - start, choices, read_as_.language);
  // Of the stream's trigrams, only those that hold the letter differ.
  std::size_t first = k - std::min(k - start, std::size_t{2});
  auto around = std::span<std::uint8_t>(decoding).subspan(first, std::min(end, k + 3) - first);
  std::uint8_t best = decoding[k];
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    decoding[k] = choices[i];
    std::int64_t cost = costs[i];
    if (!read_as_.word_boundaries) cost += stream_cost(around, model_, stream_table());
    if (cost < least) {
      least = cost;
      best = choices[i];
    }
  }
  decoding[k] = best;
  return best;
}

}  // namespace quirvel::repair
