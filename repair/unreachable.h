// The cost of a slip's place that no repair can reach: the sweep gives it to
// places that would take a letter from outside the copy, and the places
// worth reading never choose it.
#pragma once

#include <cstdint>
#include <limits>

namespace quirvel::repair {

inline constexpr std::int64_t unreachable = std::numeric_limits<std::int64_t>::max();

}  // namespace quirvel::repair
