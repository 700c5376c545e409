// The evaluation of the Modul finder on texts the language model never saw:
// German and English prose written for this purpose (the folders german/
// and english/ beside this file), cut into pieces of 80 to 3,000 letters,
// each enciphered with a random Modul from 3 to L − 1 and cracked. The
// pieces are tried as written, as letter blocks of five ("WENND EINVO …",
// upper case or with their case kept) and run together in upper case.
// Everything is drawn from a fixed seed, so every run gives the same table.
//
//   finder_evaluation FOLDER [TRIALS]            prints the table
//   finder_evaluation --goals FOLDER [TRIALS]    fails when a goal is missed
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/evaluation/trials.h"
#include "finder/knacken.h"
#include "pipeline/letter_codes.h"
#include "pipeline/text_codec.h"

namespace {

namespace fs = std::filesystem;
using quirvel::pipeline::Encoding;
using namespace quirvel::evaluation;

constexpr std::size_t fewest_letters = 80;
constexpr std::size_t most_letters = 3000;

struct Case {
  std::string name;
  std::u16string texts;
  Form form;
  double first_goal;
  double top_three_goal;
};

// The Modul bands the table shows: below L/4, from L/4 to below L/2, from L/2.
constexpr std::size_t band_count = 3;
std::size_t band(std::size_t modul, std::size_t letters) {
  return 4 * modul < letters ? 0 : 2 * modul < letters ? 1 : 2;
}

struct Counts {
  std::size_t trials = 0;
  std::size_t first = 0;
  std::size_t top_three = 0;
  std::array<std::size_t, band_count> band_trials{};
  std::array<std::size_t, band_count> band_first{};
};

// How often the best candidate, and one of the best three, decodes the
// ciphertext to the plaintext.
Counts hits(const Case& c, std::size_t trials, Random& random) {
  Counts counts;
  for (std::size_t i = 0; i < trials; ++i) {
    std::size_t length = random.number(fewest_letters, most_letters);
    std::u16string klartext = in_form(piece(c.texts, length, random), c.form);
    auto modul = static_cast<std::int32_t>(random.number(3, length - 1));
    std::u16string geheimtext = quirvel::kodieren(klartext, modul);
    auto letters = quirvel::pipeline::letters_and_runs(
        quirvel::pipeline::encode(geheimtext, Encoding::utf8), Encoding::utf8);
    auto candidates = quirvel::finder::knacken({letters.codes.codes(), letters.runs}, 3);
    auto right = std::find_if(candidates.begin(), candidates.end(), [&](const auto& candidate) {
      return quirvel::dekodieren(geheimtext, candidate.modul) == klartext;
    });
    bool first = right == candidates.begin();
    std::size_t b = band(static_cast<std::size_t>(modul), length);
    ++counts.trials;
    counts.first += first;
    counts.top_three += right != candidates.end();
    ++counts.band_trials[b];
    counts.band_first[b] += first;
  }
  return counts;
}

std::string goal_text(double goal) {
  if (goal == 0) return "–";
  char text[32];
  std::snprintf(text, sizeof text, "≥ %.0f %%", goal);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto flag = [&](std::string_view name) {
    auto found = std::find(arguments.begin(), arguments.end(), name);
    if (found == arguments.end()) return false;
    arguments.erase(found);
    return true;
  };
  bool check_goals = flag("--goals");
  if (arguments.empty() || arguments.size() > 2) {
    std::cerr << "usage: finder_evaluation [--goals] FOLDER [TRIALS]\n";
    return 2;
  }
  fs::path folder(arguments[0]);
  std::size_t trials = arguments.size() == 2 ? std::stoul(std::string(arguments[1])) : 300;

  std::u16string german = texts_in(folder / "german");
  std::u16string english = texts_in(folder / "english");
  const Case cases[] = {
      {"German prose", german, Form::prose, 99, 0},
      {"English prose", english, Form::prose, 99, 0},
      {"German blocks of five, upper case", german, Form::blocks, 95, 99},
      {"German blocks of five, case kept", german, Form::blocks_mixed_case, 95, 99},
      {"German run together, upper case", german, Form::run_together, 95, 99},
      {"English blocks of five, upper case", english, Form::blocks, 90, 99},
      {"English run together, upper case", english, Form::run_together, 90, 99},
  };
  Random random;
  bool all_met = true;
  std::cout << "| Form | Trials | Right first | Top three | Modul < L/4 | L/4 ≤ Modul < L/2 "
               "| Modul ≥ L/2 | Goal first | Goal top three | |\n"
               "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  for (const Case& c : cases) {
    Counts counts = hits(c, trials, random);
    double first = percent(counts.first, counts.trials);
    double top_three = percent(counts.top_three, counts.trials);
    bool met = first >= c.first_goal && top_three >= c.top_three_goal;
    all_met &= met;
    char row[400];
    std::snprintf(row, sizeof row, "| %s | %zu | %.1f %% | %.1f %% |", c.name.c_str(), trials,
                  first, top_three);
    std::cout << row;
    for (std::size_t b = 0; b < band_count; ++b) {
      std::snprintf(row, sizeof row, " %.1f %% (%zu) |",
                    percent(counts.band_first[b], counts.band_trials[b]), counts.band_trials[b]);
      std::cout << row;
    }
    std::cout << " " << goal_text(c.first_goal) << " | " << goal_text(c.top_three_goal) << " | "
              << (met ? "met" : "MISSED") << " |\n"
              << std::flush;
  }
  return check_goals && !all_met ? 1 : 0;
}
