// The Modul of a fuzz input, read from its end by FuzzedDataProvider.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>

#include "core/modul.h"

namespace quirvel::fuzz {

// Half of the inputs take a Modul near the text lengths the fuzzer makes, where
// the grid has several rows; the other half range over every Modul.
inline std::int32_t pick_modul(FuzzedDataProvider& provider) {
  constexpr std::int32_t near_text_lengths = 5000;
  std::int32_t largest =
      provider.ConsumeBool() ? near_text_lengths : std::numeric_limits<std::int32_t>::max();
  return provider.ConsumeIntegralInRange<std::int32_t>(quirvel::smallest_modul, largest);
}

}  // namespace quirvel::fuzz
