// The evaluation of the repair of copying slips (repair_trials.h) on the
// finder's evaluation texts, or on the repair's tuning texts, and on the
// short puzzles of the folder's puzzles/ (puzzle_trials.h). Everything is
// drawn from a fixed seed, so every run gives the same tables.
//
//   repair_evaluation FOLDER [TRIALS]            prints the tables
//   repair_evaluation --goals FOLDER [TRIALS]    fails when a goal is missed
//   repair_evaluation --puzzles ...              only the puzzles' tables
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "repair/evaluation/puzzle_trials.h"
#include "repair/evaluation/repair_trials.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  bool check_goals = !arguments.empty() && arguments.front() == "--goals";
  if (check_goals) arguments.erase(arguments.begin());
  bool only_puzzles = !arguments.empty() && arguments.front() == "--puzzles";
  if (only_puzzles) arguments.erase(arguments.begin());
  if (arguments.empty() || arguments.size() > 2) {
    std::cerr << "usage: repair_evaluation [--goals] [--puzzles] FOLDER [TRIALS]\n";
    return 2;
  }
  std::size_t trials = arguments.size() == 2 ? std::stoul(std::string(arguments[1])) : 300;
  std::filesystem::path folder(arguments[0]);
  int texts = 0;
  if (!only_puzzles) {
    texts = quirvel::evaluation::evaluate_repairs(folder, trials, check_goals);
    std::cout << '\n';
  }
  int puzzles =
      quirvel::evaluation::evaluate_puzzle_repairs(folder / "puzzles", trials, check_goals);
  return texts != 0 ? texts : puzzles;
}
