/*
 * Narrows the Moduls to those worth the full score. A small text gets the whole range at once; a
 * larger one sends each Modul through the first score into a heap of bounded size, whose worst
 * entry sets the bound for the next.
 */
#include "finder/shortlist.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

#include "finder/first_score.h"
#include "finder/tuning.h"

namespace quirvel::finder {

std::vector<std::size_t> shortlist(const Geheimtext& text, const TextShape& shape,
                                   const LanguageModel& model, const Progress& progress) {
  std::size_t length = shape.letters;
  std::size_t count = moving_modul_count(length);
  std::vector<std::size_t> moduls;
  // With a smallest_modul of 3, 6000 letters cost 5997 * 6000, about 36 million reads, so all
  // Moduls are kept.
  if (count * std::min(length, scored_whole_up_to) <= full_score_for_all_up_to) {
    moduls.resize(count);
    std::iota(moduls.begin(), moduls.end(), smallest_modul);
    return moduls;
  }
  FirstScore first_score(text, shape, model);
  // A max-heap of (cost, Modul): its top is the worst of the best so far.
  std::priority_queue<std::pair<std::int64_t, std::size_t>> best;
  for (std::uint32_t modul = smallest_modul; modul < length; ++modul) {
    // Once the heap is full, a top of 500 gives a bound of 499: a tie does not displace a Modul
    // already held.
    std::int64_t bound = best.size() < shortlist_size ? std::numeric_limits<std::int64_t>::max()
                                                      : best.top().first - 1;
    std::int64_t cost = first_score.cost(modul, bound);
    if (best.size() < shortlist_size) {
      best.emplace(cost, modul);
    } else if (cost < best.top().first) {
      best.pop();
      best.emplace(cost, modul);
    }
    report(progress, modul - smallest_modul + 1, count);
  }
  for (; !best.empty(); best.pop()) moduls.push_back(best.top().second);
  return moduls;
}

}  // namespace quirvel::finder
