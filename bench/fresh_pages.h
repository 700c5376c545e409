// Every block from 128 KiB on gets fresh pages from the system, for the
// operation as for its baseline, as in a program just started. Left alone,
// glibc moves its threshold with each freed block, and whether a benchmark
// pays for fresh pages would depend on the one before it.
#pragma once

#include <malloc.h>

namespace quirvel::bench {

inline void give_large_blocks_fresh_pages() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }

}  // namespace quirvel::bench
