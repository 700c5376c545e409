/*
 * Prices the decodings of one ciphertext by how cheaply their letters split into words, so that a
 * few Moduls can be compared. The constructor fixes the stretches of plaintext to read; cost()
 * then decodes just those for one Modul, hands them run by run to the segmenter and adds up the
 * costs. As every Modul is read at the same places, costs from one object compare with each other.
 */
#include "finder/segmentation.h"

#include <algorithm>

#include "core/grid.h"
#include "finder/decoded_letters.h"
#include "finder/tuning.h"

namespace quirvel::finder {

bool segmentation_tells_apart(std::size_t letters, std::size_t best_modul) {
  return letters <= scored_whole_up_to || two_rows(letters, best_modul);
}

// Keeps views of the text and a reference to the model, so both must outlive this object.
DecodingSegmentation::DecodingSegmentation(const Geheimtext& text, const TextShape& shape,
                                           const LanguageModel& model,
                                           std::span<const std::size_t> moduls)
    : text_(text),
      segmenter_(model, shape.mostly_lower_case, Numbers::apart),
      word_boundaries_(shape.word_boundaries) {
  if (word_boundaries_) {
    std::size_t start = 0;
    for (std::size_t length : text.runs) {
      run_starts_.push_back(start);
      start += length;
    }
  }
  choose_stretches(moduls);
}

void DecodingSegmentation::choose_stretches(std::span<const std::size_t> moduls) {
  std::size_t length = text_.codes.size();
  if (length <= scored_whole_up_to) {
    if (length > 0) stretches_.push_back({0, length});
    return;
  }
  // Needs length >= window_length, or the unsigned subtraction wraps round.
  auto around = [&](std::size_t place) {
    // Half a window before the place, half after, inside the text.
    std::size_t start =
        std::min(place - std::min(place, window_length / 2), length - window_length);
    stretches_.push_back({start, start + window_length});
  };
  for (std::size_t modul : moduls) {
    if (two_rows(length, modul)) around(length - modul);
  }
  // The clamp makes this the text's last window_length letters.
  around(length);
  std::sort(stretches_.begin(), stretches_.end(),
            [](const Stretch& x, const Stretch& y) { return x.start < y.start; });
  // Overlapping or touching stretches become one, so no letter is paid for twice and no word is
  // cut where they meet.
  std::vector<Stretch> merged;
  for (const Stretch& stretch : stretches_) {
    if (!merged.empty() && stretch.start <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, stretch.end);
    } else {
      merged.push_back(stretch);
    }
  }
  stretches_ = std::move(merged);
}

// The starts ascend, as the search needs; without word boundaries there are none, and the answer
// is false.
bool DecodingSegmentation::starts_run(std::size_t place) const {
  return std::binary_search(run_starts_.begin(), run_starts_.end(), place);
}

bool DecodingSegmentation::ends_run(std::size_t place) const {
  return place == text_.codes.size() || starts_run(place);
}

std::int64_t DecodingSegmentation::cost(std::size_t modul) {
  ColumnIndex<std::size_t> columns(text_.codes.size(), modul);
  std::int64_t german = 0;
  std::int64_t english = 0;
  for (const Stretch& stretch : stretches_) {
    decode_letters(text_.codes, columns, stretch.start, stretch.end, plaintext_);
    // The runs of letters inside the stretch. Without word boundaries, the
    // text may end in the middle of a word (cut short, or filled up with
    // letters to the last block), and any window may start or end there;
    // a short text's end seldom does.
    auto run = std::upper_bound(run_starts_.begin(), run_starts_.end(), stretch.start);
    std::size_t start = stretch.start;
    while (start < stretch.end) {
      std::size_t end = run == run_starts_.end() ? stretch.end : std::min(*run++, stretch.end);
      auto piece =
          std::span<const std::uint8_t>(plaintext_).subspan(start - stretch.start, end - start);
      Ends ends{
          .cut_at_start =
              start == stretch.start && start > 0 && !(word_boundaries_ && starts_run(start)),
          .cut_at_end = end == stretch.end && !(word_boundaries_ && ends_run(end)),
          .cut_at_end_price =
              end == text_.codes.size() && end <= whole_message_up_to ? cut_whole_message_price : 0,
      };
      LanguageCosts costs = segmenter_.cost(piece, ends);
      german += costs[static_cast<std::size_t>(Language::german)];
      english += costs[static_cast<std::size_t>(Language::english)];
      start = end;
    }
  }
  // The minimum is taken over the sums, so the whole decoding counts as one language; an empty
  // text costs 0.
  return std::min(german, english);
}

}  // namespace quirvel::finder
