// The Moduls that get the full score: every Modul that moves letters when
// that is affordable, otherwise the shortlist_size with the lowest first score.
#pragma once

#include <cstddef>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/progress.h"
#include "finder/text_shape.h"

namespace quirvel::finder {

// In no particular order.
std::vector<std::size_t> shortlist(const Geheimtext& text, const TextShape& shape,
                                   const LanguageModel& model, const Progress& progress);

}  // namespace quirvel::finder
