// The names of the counters that the benchmarks set and the report reads.
#pragma once

namespace quirvel::bench {

// Operation time / baseline time.
inline constexpr const char* ratio_counter = "ratio";

// The most memory the operation held at once, its input included, as a
// multiple of the input.
inline constexpr const char* peak_memory_counter = "peak_memory";

}  // namespace quirvel::bench
