// quirvel::to_utf8, for the window's tests and the benchmarks, which name it
// by this header; the conversion itself is unicode::to_utf8.
#pragma once

#include "unicode/utf8.h"

namespace quirvel {

using unicode::to_utf8;

}  // namespace quirvel
