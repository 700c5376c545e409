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
#include <functional>
#include <span>
#include <vector>

#include "finder/language_model.h"

namespace quirvel::finder {

// What the search knows of a ciphertext; it reads them where they are.
struct Geheimtext {
  // Each letter as its code, its index in quirvel::alphabet, in text order.
  std::span<const std::uint8_t> codes;
  // The lengths of the maximal runs of letters, in order; they add up to
  // codes.size(). The cipher leaves the characters between runs in place, so
  // a decoding has the same runs.
  std::span<const std::size_t> runs;
};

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

// Told every few thousand Moduls how many of a pass's Moduls the search has
// scored, and how many the pass has, so that a long search can show how far
// it is. Called on the searching thread.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// Throws std::invalid_argument when the runs do not add up to the letters,
// a run is empty or a code is outside the alphabet.
void check_geheimtext(const Geheimtext& text);

// The `anzahl` best candidates (fewer when the text has fewer distinct
// decodings), best first; of several Moduls that give the same decoding
// only the smallest is listed. Throws as check_geheimtext does.
std::vector<Candidate> knacken(const Geheimtext& text, std::size_t anzahl,
                               const LanguageModel& model = builtin_language_model(),
                               const Progress& progress = {});

}  // namespace quirvel::finder
