// The evaluation of the repair of copying slips: pieces of 150 to 2,000
// letters of the folder's texts, each enciphered with a random Modul from 3
// to L/2, copied with one or two letters lost or added (or none), and
// repaired without the Modul being known. A trial counts by how many
// characters the repaired decoding differs from the piece (insertions,
// deletions and changes). The goals count the trials in prose and letter
// blocks; text run together is shown beside them.
#pragma once

#include <cstddef>
#include <filesystem>

namespace quirvel::evaluation {

// Prints the table; with `check_goals`, returns 1 when a goal is missed.
int evaluate_repairs(const std::filesystem::path& folder, std::size_t trials, bool check_goals);

}  // namespace quirvel::evaluation
