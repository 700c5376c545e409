// How a long search shows how far it is.
#pragma once

#include <cstddef>
#include <functional>

#include "finder/tuning.h"

namespace quirvel::finder {

// Told every few thousand Moduls how many of a pass's Moduls the search has
// scored, and how many the pass has, so that a long search can show how far
// it is. Called on the searching thread.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

inline void report(const Progress& progress, std::size_t done, std::size_t total) {
  if (progress && done % progress_step == 0) progress(done, total);
}

}  // namespace quirvel::finder
