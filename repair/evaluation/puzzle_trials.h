// The evaluation of the repair on short puzzles, as cachers copy them by
// hand: each puzzle of FOLDER/german.txt and FOLDER/english.txt (one a
// line, 30 to 150 letters and digits, often with coordinates), as written
// and in blocks of five, enciphered with a random Modul from 3 to L − 1,
// copied with one letter lost, one digit lost, one character written twice
// or clean, and repaired without the Modul being known.
#pragma once

#include <cstddef>
#include <filesystem>

namespace quirvel::evaluation {

// Prints the tables; with `check_goals`, returns 1 when a goal's held
// share is missed. `trials` per form and case in each language.
int evaluate_puzzle_repairs(const std::filesystem::path& folder, std::size_t trials,
                            bool check_goals);

}  // namespace quirvel::evaluation
