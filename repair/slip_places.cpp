/*
 * Ranks the places of a sweep and returns them best first. cheapest ranks by the costs it is
 * given; dips uses four passes of running to turn its costs into a second list of equal length, in
 * which deeper dips have lower values and all other places are unreachable, and passes that list
 * to cheapest.
 */
#include "repair/slip_places.h"

#include <algorithm>
#include <numeric>

#include "core/grid.h"
#include "repair/tuning.h"

namespace quirvel::repair {
namespace {

// The most and the least of `costs` within `reach` places before each place
// (up to it) or after it (from it), unreachable places left out.
std::vector<std::int64_t> running(const std::vector<std::int64_t>& costs, std::size_t reach,
                                  bool forward, bool most) {
  std::vector<std::int64_t> result(costs.size(), most ? 0 : unreachable);
  // Places whose cost may still be the window's, from `oldest` on.
  std::vector<std::size_t> kept;
  kept.reserve(costs.size());
  std::size_t oldest = 0;
  // Equal costs count as beaten, since the newer place stays in the window longer. The kept costs
  // thus get strictly worse from `oldest` on: for the least of 5, 3, 4, the 3 drops the 5 and the
  // 4 waits behind it.
  auto beats = [&](std::int64_t a, std::int64_t b) { return most ? a >= b : a <= b; };
  for (std::size_t i = 0; i < costs.size(); ++i) {
    std::size_t p = forward ? i : costs.size() - 1 - i;
    if (costs[p] != unreachable) {
      while (kept.size() > oldest && beats(costs[p], costs[kept.back()])) kept.pop_back();
      kept.push_back(p);
    }
    // Adding `reach` avoids p - reach, which would wrap around near the start.
    while (kept.size() > oldest &&
           (forward ? kept[oldest] + reach < p : p + reach < kept[oldest])) {
      ++oldest;
    }
    if (kept.size() > oldest) result[p] = costs[kept[oldest]];
  }
  return result;
}

}  // namespace

std::vector<std::size_t> cheapest(const std::vector<std::int64_t>& costs, std::size_t letters,
                                  std::size_t modul, std::size_t count) {
  std::vector<std::size_t> places(costs.size());
  std::iota(places.begin(), places.end(), std::size_t{0});
  std::erase_if(places, [&](std::size_t p) { return costs[p] == unreachable; });
  // Ties go to the earlier place, so the order is fully determined.
  auto cheaper = [&](std::size_t a, std::size_t b) {
    return costs[a] != costs[b] ? costs[a] < costs[b] : a < b;
  };
  // The cheapest few, sorted: enough to fill `count` with two a column but
  // where they crowd into a few tall columns (see the header).
  std::size_t looked_at = std::min(places.size(), places_looked_at_per_place * count);
  auto end = places.begin() + static_cast<std::ptrdiff_t>(looked_at);
  std::nth_element(places.begin(), end, places.end(), cheaper);
  std::sort(places.begin(), end, cheaper);
  places.resize(looked_at);
  ColumnIndex<std::size_t> columns(letters, modul);
  auto column_of = [&](std::size_t p) {
    // The place after the last letter has no column; `modul` is a number no remainder can equal.
    return p < letters ? columns.row_major(p) % modul : modul;
  };
  std::vector<std::size_t> chosen;
  for (std::size_t p : places) {
    if (chosen.size() == count) break;
    std::size_t column = column_of(p);
    auto in_column = [&](std::size_t q) { return column_of(q) == column; };
    if (std::count_if(chosen.begin(), chosen.end(), in_column) < 2) chosen.push_back(p);
  }
  return chosen;
}

std::vector<std::size_t> dips(const std::vector<std::int64_t>& costs, std::size_t letters,
                              std::size_t modul, std::size_t count) {
  // 400 letters with modul 100 give 4 + 1 = 5, if dip_reach allows it.
  std::size_t reach = std::min((letters + modul - 1) / modul + 1, dip_reach);
  std::vector<std::int64_t> least_before = running(costs, reach, true, false);
  std::vector<std::int64_t> least_after = running(costs, reach, false, false);
  std::vector<std::int64_t> most_before = running(costs, 2 * reach, true, true);
  std::vector<std::int64_t> most_after = running(costs, 2 * reach, false, true);
  std::vector<std::int64_t> shallowness(costs.size(), unreachable);
  for (std::size_t p = 0; p < costs.size(); ++p) {
    if (costs[p] != unreachable && least_before[p] == costs[p] && least_after[p] == costs[p]) {
      // Both windows include p, so this is at most 0: cost 90 with peaks 130 and 110 gives -20.
      // The first and last places get 0, behind any dip with a rise on both sides.
      shallowness[p] = costs[p] - std::min(most_before[p], most_after[p]);
    }
  }
  return cheapest(shallowness, letters, modul, count);
}

}  // namespace quirvel::repair
