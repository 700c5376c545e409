// How a fuzz target reports a broken property: a message naming it, then an
// abort, which libFuzzer turns into a saved crash input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace quirvel::fuzz {

inline void expect(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace quirvel::fuzz
