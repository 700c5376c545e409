// The kernels of a build for any other processor: the portable one alone.
#include "pipeline/kernels/kernels.h"

namespace quirvel::pipeline {

std::span<const Kernels* const> supported_kernels() {
  static const Kernels* const portable_only[] = {&portable_kernels};
  return portable_only;
}

}  // namespace quirvel::pipeline
