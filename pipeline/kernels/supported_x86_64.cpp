// The kernels of a build for x86-64 processors, every one of which has SSE2;
// SSSE3 is asked for.
#include "pipeline/kernels/kernels.h"

namespace quirvel::pipeline {

std::span<const Kernels* const> supported_kernels() {
  static const Kernels* const best_first[] = {&ssse3_kernels, &sse2_kernels, &portable_kernels};
  return std::span(best_first).subspan(__builtin_cpu_supports("ssse3") ? 0 : 1);
}

}  // namespace quirvel::pipeline
