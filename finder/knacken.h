// Finding an unknown Modul: every Modul that gives a distinct decoding is
// ranked by how well its decoding reads as German or English.
//
// The search sees only the ciphertext's letters and where its words start
// and end, never the text itself, so it does not care how the text was read.
// It never decodes a whole text per Modul: it scores a sample spread across
// the text, computing each sampled plaintext letter from the column
// arithmetic, first cheaply for every Modul of a large text and then fully
// for the best few hundred.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/progress.h"

namespace quirvel::finder {

struct Candidate {
  // The Modul; max(3, L) stands for every Modul of L or more, which all
  // leave the text as it is.
  std::int32_t modul;
  // 0 for a decoding that reads like letters in random order, 100 for one
  // that reads like ordinary German or English (better is shown as 100).
  int score;
  // The score the ranking uses, in eighths of a bit; only comparable
  // between candidates of the same text.
  std::int64_t raw_score;
};

// The `anzahl` best candidates (fewer when the text has fewer distinct
// decodings), best first; of several Moduls that give the same decoding
// only the smallest is listed. Throws std::invalid_argument when the text
// does not pass check().
std::vector<Candidate> knacken(const Geheimtext& text, std::size_t anzahl,
                               const LanguageModel& model = builtin_language_model(),
                               const Progress& progress = {});

}  // namespace quirvel::finder
