#include "finder/sampling.h"

#include <algorithm>

#include "core/alphabet.h"
#include "finder/tuning.h"

namespace quirvel::finder {
namespace {

// Of the `count` items that `walk` hands over in order, picks items
// count · j / first_score_samples for j below first_score_samples. They are
// counted first and then picked, so that no list of all of them is held.
template <typename Walk>
void pick_evenly(std::size_t count, Walk walk) {
  std::size_t seen = 0;
  std::size_t j = 0;
  walk([&](auto item, auto& samples) {
    for (; j < first_score_samples && count * j / first_score_samples == seen; ++j) {
      samples.push_back(item);
    }
    ++seen;
  });
}

}  // namespace

std::vector<Window> choose_windows(const Geheimtext& text, const TextShape& shape) {
  std::size_t length = shape.letters;
  std::size_t runs = text.runs.size();
  std::vector<Window> windows;
  if (length <= scored_whole_up_to) {
    if (length > 0) windows.push_back({0, length, 0, runs});
    return windows;
  }
  if (!shape.word_boundaries) {
    for (std::size_t j = 0; j < window_count; ++j) {
      std::size_t start = (length - window_length) * j / (window_count - 1);
      windows.push_back({start, start + window_length, 0, 0});
    }
    return windows;
  }
  // Each window starts with the last run that starts at or before its
  // target, unless the window before reaches past that run.
  std::size_t run = 0;
  std::size_t run_start = 0;
  for (std::size_t j = 0; j < window_count; ++j) {
    std::size_t target = length * j / window_count;
    while (run + 1 < runs && run_start + text.runs[run] <= target) {
      run_start += text.runs[run++];
    }
    if (!windows.empty() && windows.back().end_run > run) {
      run = windows.back().end_run;
      run_start = windows.back().end;
    }
    if (run >= runs) break;
    Window window{run_start, run_start, run, run};
    while (window.end_run < runs && window.end - window.start < window_length) {
      window.end += text.runs[window.end_run++];
    }
    windows.push_back(window);
  }
  return windows;
}

FirstScoreSamples choose_first_score_samples(const Geheimtext& text, const TextShape& shape) {
  FirstScoreSamples samples;
  samples.word_start.assign(shape.letters, false);
  std::size_t words = 0;
  std::uint32_t position = 0;
  for (std::size_t length : text.runs) {
    samples.word_start[position] = true;
    words += length >= 3;
    position += static_cast<std::uint32_t>(length);
  }
  pick_evenly(words, [&](auto&& pick) {
    std::uint32_t start = 0;
    for (std::size_t length : text.runs) {
      if (length >= 3) pick(std::pair(start, static_cast<std::uint32_t>(length)), samples.words);
      start += static_cast<std::uint32_t>(length);
    }
  });
  if (!shape.mostly_lower_case) return samples;
  auto capitals = static_cast<std::size_t>(
      std::count_if(text.codes.begin(), text.codes.end(), is_capital_code));
  pick_evenly(capitals, [&](auto&& pick) {
    for (std::uint32_t x = 0; x < shape.letters; ++x) {
      if (is_capital_code(text.codes[x])) pick(x, samples.capitals);
    }
  });
  return samples;
}

}  // namespace quirvel::finder
