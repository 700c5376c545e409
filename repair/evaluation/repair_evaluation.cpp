// The evaluation of the repair of copying slips (repair_trials.h) on the
// finder's evaluation texts, or on the repair's tuning texts. Everything is
// drawn from a fixed seed, so every run gives the same table.
//
//   repair_evaluation FOLDER [TRIALS]            prints the tables
//   repair_evaluation --goals FOLDER [TRIALS]    fails when a goal is missed
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "repair/evaluation/repair_trials.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  bool check_goals = !arguments.empty() && arguments.front() == "--goals";
  if (check_goals) arguments.erase(arguments.begin());
  if (arguments.empty() || arguments.size() > 2) {
    std::cerr << "usage: repair_evaluation [--goals] FOLDER [TRIALS]\n";
    return 2;
  }
  std::size_t trials = arguments.size() == 2 ? std::stoul(std::string(arguments[1])) : 300;
  return quirvel::evaluation::evaluate_repairs(std::filesystem::path(arguments[0]), trials,
                                               check_goals);
}
