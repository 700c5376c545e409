// The evaluation of the Modul finder on texts the language model never saw:
// German and English prose written for this purpose (the folders german/
// and english/ beside this file), cut into pieces of 80 to 3,000 letters,
// each enciphered with a random Modul from 3 to L − 1 and cracked. The
// pieces are tried as written, as letter blocks of five ("WENND EINVO …",
// upper case or with their case kept) and run together in upper case.
// Then short puzzles (puzzles/german.txt and english.txt, one a line, 24 to
// 150 letters), whole, as written and in letter blocks, cracked without a
// word and knowing one of their words of four letters or more.
// Everything is drawn from a fixed seed, so every run gives the same tables.
//
//   finder_evaluation FOLDER [TRIALS]            prints the tables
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
#include "finder/known_word.h"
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

// Short puzzles, one a line of the files in puzzles/ (german.txt,
// english.txt): a cache's final in a sentence, a hint, a saying.
constexpr std::size_t fewest_puzzle_letters = 24;
constexpr std::size_t most_puzzle_letters = 150;
constexpr std::size_t shortest_known_word = 4;

std::vector<std::u16string> puzzles_in(const fs::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::vector<std::u16string> puzzles;
  std::string line;
  while (std::getline(input, line)) {
    std::u16string puzzle = quirvel::pipeline::decode(line, Encoding::utf8);
    std::size_t letters = quirvel::buchstaben_filtern(puzzle).size();
    if (letters >= fewest_puzzle_letters && letters <= most_puzzle_letters) {
      puzzles.push_back(puzzle);
    }
  }
  return puzzles;
}

// The words of a puzzle as written that a solver might know: runs of four
// letters or more, digits not counted as letters here.
std::vector<std::u16string> known_words(std::u16string_view puzzle) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (char16_t c : puzzle) {
    bool letter = quirvel::in_alphabet(c) && !(c >= u'0' && c <= u'9');
    if (letter) word += c;
    if (letter && &c != &puzzle.back()) continue;
    if (word.size() >= shortest_known_word) words.push_back(word);
    word.clear();
  }
  return words;
}

struct PuzzleCase {
  std::string name;
  const std::vector<std::u16string>& puzzles;
  Form form;
  double first_goal;
  double top_three_goal;
  double word_goal;
};

struct PuzzleCounts {
  std::size_t trials = 0;
  std::size_t first = 0;
  std::size_t top_three = 0;
  std::size_t with_word = 0;  // trials whose puzzle has a known word
  std::size_t word_first = 0;
};

// As hits(), for a puzzle drawn whole; and again knowing one of its words,
// drawn from those of four letters or more.
PuzzleCounts puzzle_hits(const PuzzleCase& c, std::size_t trials, Random& random) {
  PuzzleCounts counts;
  for (std::size_t i = 0; i < trials; ++i) {
    const std::u16string& puzzle = c.puzzles[random.number(0, c.puzzles.size() - 1)];
    std::u16string klartext = in_form(puzzle, c.form);
    std::size_t length = quirvel::buchstaben_filtern(klartext).size();
    auto modul = static_cast<std::int32_t>(random.number(3, length - 1));
    std::u16string geheimtext = quirvel::kodieren(klartext, modul);
    auto letters = quirvel::pipeline::letters_and_runs(
        quirvel::pipeline::encode(geheimtext, Encoding::utf8), Encoding::utf8);
    quirvel::finder::Geheimtext text{letters.codes.codes(), letters.runs};
    auto right = [&](const quirvel::finder::Candidate& candidate) {
      return quirvel::dekodieren(geheimtext, candidate.modul) == klartext;
    };
    auto candidates = quirvel::finder::knacken(text, 3);
    ++counts.trials;
    counts.first += right(candidates.front());
    counts.top_three += std::any_of(candidates.begin(), candidates.end(), right);

    std::vector<std::u16string> words = known_words(puzzle);
    if (words.empty()) continue;
    const std::u16string& word = words[random.number(0, words.size() - 1)];
    auto ranking = quirvel::finder::knacken_with_word(text, 1, quirvel::finder::word_letters(word));
    ++counts.with_word;
    counts.word_first += right(ranking.candidates.front());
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

  std::vector<std::u16string> german_puzzles = puzzles_in(folder / "puzzles" / "german.txt");
  std::vector<std::u16string> english_puzzles = puzzles_in(folder / "puzzles" / "english.txt");
  const PuzzleCase puzzle_cases[] = {
      {"German puzzles", german_puzzles, Form::prose, 99, 99, 99},
      {"German puzzles, blocks of five", german_puzzles, Form::blocks, 96, 99, 97},
      {"English puzzles", english_puzzles, Form::prose, 99, 99, 99},
      {"English puzzles, blocks of five", english_puzzles, Form::blocks, 96, 99, 97},
  };
  if (!german_puzzles.empty() || !english_puzzles.empty()) {
    std::cout << "\n| Puzzles | Trials | Right first | Top three | With a word | Right first "
                 "with it | Goal first | Goal top three | Goal with a word | |\n"
                 "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  }
  for (const PuzzleCase& c : puzzle_cases) {
    if (c.puzzles.empty()) continue;
    PuzzleCounts counts = puzzle_hits(c, trials, random);
    double first = percent(counts.first, counts.trials);
    double top_three = percent(counts.top_three, counts.trials);
    double word_first = percent(counts.word_first, counts.with_word);
    bool met = first >= c.first_goal && top_three >= c.top_three_goal && word_first >= c.word_goal;
    all_met &= met;
    char row[400];
    std::snprintf(row, sizeof row, "| %s | %zu | %.1f %% | %.1f %% | %zu | %.1f %% |",
                  c.name.c_str(), counts.trials, first, top_three, counts.with_word, word_first);
    std::cout << row << " " << goal_text(c.first_goal) << " | " << goal_text(c.top_three_goal)
              << " | " << goal_text(c.word_goal) << " | " << (met ? "met" : "MISSED") << " |\n"
              << std::flush;
  }
  return check_goals && !all_met ? 1 : 0;
}
