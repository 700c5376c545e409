// Choosing, from a sweep's cost of a slip at every place, the places whose
// decodings are worth reading in full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "repair/unreachable.h"

namespace quirvel::repair {

// The `count` places of least cost, at most two in any column of the grid
// of `letters` letters with `modul`: the places of one column cost much
// alike, and the slip may be in the next best column instead. Places that
// cost `unreachable` are never chosen. Only the cheapest
// places_looked_at_per_place · `count` are looked at: where the columns are
// tall and those all lie in fewer than `count` / 2 columns, fewer are
// chosen, two from each of those columns. The slip then all but surely lies
// in one of them, and places further off would only cost reading.
std::vector<std::size_t> cheapest(const std::vector<std::int64_t>& costs, std::size_t letters,
                                  std::size_t modul, std::size_t count);

// The places where the cost dips: the least within a column of the grid on
// either side (or 16 places, in a long column), the `count` deepest of them,
// deep by how far the cost rises within twice that on both sides. A slip
// that is one of two shows there even where the sweep's least cost lies
// elsewhere.
std::vector<std::size_t> dips(const std::vector<std::int64_t>& costs, std::size_t letters,
                              std::size_t modul, std::size_t count);

}  // namespace quirvel::repair
