/*
 * Measures how often the repair recovers a short puzzle from a damaged ciphertext. Each trial
 * draws a puzzle and a Modul, enciphers, makes one slip in the copy or none, and hands the repair
 * only letter codes and run lengths; the result is then judged by the rule of that slip. Counts go
 * into a table row per language, form and case, and are also summed by case for the comparison
 * with the goals. One random generator runs through all trials, so changing their number or order
 * changes the draws of those that follow.
 */
#include "repair/evaluation/puzzle_trials.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/evaluation/trials.h"
#include "pipeline/letter_codes.h"
#include "pipeline/text_codec.h"
#include "repair/evaluation/edit_distance.h"
#include "repair/reparieren.h"
#include "repair/slips_in_text_for_tests.h"

namespace quirvel::evaluation {
namespace {

using pipeline::Encoding;

// The value picks both the damage done to the copy and the test of the result, so a new one needs
// a branch in both switches of trial().
enum class Slip { letter_lost, digit_lost, doubled, none };

// Each goal is over its case's trials in both languages and both forms:
// `aim` is the share the repair is built for, `held` a share it reaches now
// (with 20 trials and with 100), which --goals holds it to.
struct PuzzleCase {
  const char* name;
  Slip slip;
  const char* right;  // what counts as right
  double aim;
  double held;
};

// The position of a case is also its index in the summed counts, and the closing line about lost
// digits relies on that case standing at index 1.
constexpr std::array<PuzzleCase, 4> puzzle_cases = {{
    {"one letter lost", Slip::letter_lost, "within one character", 90, 78},
    {"one digit lost", Slip::digit_lost, "shown as unknown, the rest exact or unknown", 90, 70},
    {"one character doubled", Slip::doubled, "exactly right", 95, 88},
    {"none", Slip::none, "no repair claimed", 99, 99},
}};

struct PuzzleForm {
  const char* name;
  bool blocks;
};

constexpr std::array<PuzzleForm, 2> puzzle_forms = {{
    {"as written", false},
    {"blocks of five, upper case", true},
}};

std::vector<std::u16string> puzzles_in(const std::filesystem::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened leaves `bytes` empty instead of stopping the run.
  bytes << input.rdbuf();
  std::u16string text = pipeline::decode(bytes.str(), Encoding::utf8);
  std::vector<std::u16string> puzzles;
  std::size_t start = 0;
  while (start < text.size()) {
    // find gives npos when no newline follows, and min turns that into the text's end, so a last
    // line without a newline is kept. For "ab\ncd" the lines are [0, 2) and [3, 5), and start = 6
    // ends the loop.
    std::size_t end = std::min(text.find(u'\n', start), text.size());
    std::u16string line = text.substr(start, end - start);
    if (repair::letter_count_of(line) > 0) puzzles.push_back(std::move(line));
    start = end + 1;
  }
  return puzzles;
}

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The indices in `text` of its letters (digits included) that `wanted` takes.
template <typename Wanted>
std::vector<std::size_t> places_of(std::u16string_view text, Wanted wanted) {
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (in_alphabet(text[i]) && wanted(text[i])) places.push_back(i);
  }
  return places;
}

// How many characters `decoding` shows as unknown where `klartext` has a
// digit, if it is `klartext` but for those; otherwise none.
std::size_t digits_shown_unknown(std::u16string_view decoding, std::u16string_view klartext) {
  // For the klartext N48, N?8 gives 1 and M?8 gives 0. N48 itself gives 0 too: a digit put back
  // exactly does not count as shown unknown.
  if (decoding.size() != klartext.size()) return 0;
  std::size_t different = 0;
  for (std::size_t i = 0; i < decoding.size(); ++i) {
    if (decoding[i] == klartext[i]) continue;
    if (decoding[i] != u'?' || !is_digit(klartext[i])) return 0;
    ++different;
  }
  return different;
}

// The decoding of the copy as quirvel-cli writes it: the repair's slips
// undone, each unknown character marked.
std::u16string repaired_decoding(const std::u16string& copy, const repair::Repair& found) {
  // The slips are undone in the ciphertext before decoding, since a letter too many or too few
  // there would shift what the Modul takes apart.
  std::u16string decoding = dekodieren(repair::with_slips_undone(copy, found.slips), found.modul);
  // Every index is looked up before the first mark is written, because index_of_letter searches
  // the decoding itself and would otherwise read a text already changed.
  std::vector<std::size_t> marked;
  for (std::size_t letter : repair::letters_not_read(found)) {
    marked.push_back(repair::index_of_letter(decoding, letter));
  }
  for (std::size_t index : marked) decoding[index] = u'?';
  return decoding;
}

struct Counts {
  std::size_t trials = 0;
  std::size_t right = 0;
  std::size_t claimed = 0;
  std::size_t one_unknown = 0;  // a lost digit right with no other digit in doubt
};

// One trial of `puzzle_case` on a puzzle of `puzzles` (those with a digit
// for a lost digit).
void trial(const std::vector<std::u16string>& puzzles, const PuzzleForm& form,
           const PuzzleCase& puzzle_case, Random& random, Counts& counts) {
  // `puzzles` must not be empty, or size() - 1 wraps around; the caller skips empty lists.
  const std::u16string& puzzle = puzzles[random.number(0, puzzles.size() - 1)];
  std::u16string klartext = form.blocks ? in_form(puzzle, Form::blocks) : puzzle;
  std::size_t letters = repair::letter_count_of(klartext);
  // The range needs a puzzle of at least four letters, digits counted.
  std::size_t modul = random.number(3, letters - 1);
  std::u16string copy = kodieren(klartext, static_cast<std::int32_t>(modul));
  // These are indices into the enciphered copy, spaces included, because the slip happens in
  // copying the ciphertext. At least one place must be found, which is why lost digits are tried
  // only on puzzles that have a digit.
  std::vector<std::size_t> places;
  switch (puzzle_case.slip) {
    case Slip::letter_lost:
      places = places_of(copy, [](char16_t c) { return !is_digit(c); });
      copy.erase(places[random.number(0, places.size() - 1)], 1);
      break;
    case Slip::digit_lost:
      places = places_of(copy, is_digit);
      copy.erase(places[random.number(0, places.size() - 1)], 1);
      break;
    case Slip::doubled: {
      places = places_of(copy, [](char16_t) { return true; });
      std::size_t at = places[random.number(0, places.size() - 1)];
      copy.insert(at, 1, copy[at]);
      break;
    }
    case Slip::none:
      break;
  }
  auto read = pipeline::letters_and_runs(pipeline::encode(copy, Encoding::utf8), Encoding::utf8);
  repair::Repair found = repair::reparieren({read.codes.codes(), read.runs});
  std::u16string decoding = repaired_decoding(copy, found);
  bool right = false;
  switch (puzzle_case.slip) {
    case Slip::letter_lost:
      // One difference is allowed because the lost letter can only be guessed: for HAUS both HAAS
      // and HAU would pass.
      right = edit_distance(decoding, klartext) <= 1;
      break;
    case Slip::digit_lost: {
      // More than one unknown digit still counts as right, provided everything else matches;
      // one_unknown separately counts the trials with a single mark.
      std::size_t unknown = digits_shown_unknown(decoding, klartext);
      right = unknown > 0;
      counts.one_unknown += unknown == 1;
      break;
    }
    case Slip::doubled:
      right = decoding == klartext;
      break;
    case Slip::none:
      // Only the claim is judged here, so the decoding plays no part in a clean copy's result.
      right = found.slips.empty();
      break;
  }
  ++counts.trials;
  counts.right += right;
  // Counted whether or not the repair was right. For clean copies this is the rate of false
  // alarms, the exact complement of `right`.
  counts.claimed += !found.slips.empty();
}

}  // namespace

int evaluate_puzzle_repairs(const std::filesystem::path& folder, std::size_t trials,
                            bool check_goals) {
  struct Language {
    const char* name;
    std::vector<std::u16string> puzzles;
    std::vector<std::u16string> with_digits;
  };
  std::array<Language, 2> languages = {{{"German", puzzles_in(folder / "german.txt"), {}},
                                        {"English", puzzles_in(folder / "english.txt"), {}}}};
  for (Language& language : languages) {
    std::copy_if(language.puzzles.begin(), language.puzzles.end(),
                 std::back_inserter(language.with_digits),
                 [](const std::u16string& p) { return std::any_of(p.begin(), p.end(), is_digit); });
  }
  Random random;
  // Sums over both languages and both forms. With 20 trials each, a case has 80, so one trial
  // weighs 1.25 points: 63 right make 78.75 % and hold a goal of 78, while 62 make 77.5 % and miss
  // it.
  std::array<Counts, puzzle_cases.size()> by_case{};
  std::cout << "| Puzzles | Form | Slip | Trials | Right | Repairs claimed |\n"
               "|---|---|---|---:|---:|---:|\n";
  for (const Language& language : languages) {
    for (const PuzzleForm& form : puzzle_forms) {
      for (std::size_t c = 0; c < puzzle_cases.size(); ++c) {
        const PuzzleCase& puzzle_case = puzzle_cases[c];
        bool digits = puzzle_case.slip == Slip::digit_lost;
        const auto& puzzles = digits ? language.with_digits : language.puzzles;
        // Such a combination gets no row and adds no trials to its case.
        if (puzzles.empty()) continue;
        Counts counts;
        for (std::size_t i = 0; i < trials; ++i) trial(puzzles, form, puzzle_case, random, counts);
        by_case[c].trials += counts.trials;
        by_case[c].right += counts.right;
        by_case[c].claimed += counts.claimed;
        by_case[c].one_unknown += counts.one_unknown;
        char row[512];
        std::snprintf(row, sizeof row, "| %s | %s | %s | %zu | %.1f %% | %.1f %% |\n",
                      language.name, form.name, puzzle_case.name, counts.trials,
                      percent(counts.right, counts.trials), percent(counts.claimed, counts.trials));
        // Flushed row by row, so that a long run shows its progress.
        std::cout << row << std::flush;
      }
    }
  }
  std::cout << "\nShort puzzles, against the goals:\n\n"
               "| Case | Right when | Trials | Right | Aim | | Held | |\n"
               "|---|---|---:|---:|---:|---|---:|---|\n";
  bool all_held = true;
  for (std::size_t c = 0; c < puzzle_cases.size(); ++c) {
    const PuzzleCase& puzzle_case = puzzle_cases[c];
    double right = percent(by_case[c].right, by_case[c].trials);
    // Only `held` decides the outcome. Falling short of `aim` is printed as "not yet" and leaves
    // the return value alone.
    bool held = right >= puzzle_case.held;
    all_held &= held;
    char row[512];
    std::snprintf(row, sizeof row, "| %s | %s | %zu | %.1f %% | ≥ %g %% | %s | ≥ %g %% | %s |\n",
                  puzzle_case.name, puzzle_case.right, by_case[c].trials, right, puzzle_case.aim,
                  right >= puzzle_case.aim ? "met" : "not yet", puzzle_case.held,
                  held ? "held" : "MISSED");
    std::cout << row;
  }
  std::size_t digit_case = 1;
  // Stops the build if the cases are reordered, since the sentence below would then report another
  // case's counts.
  static_assert(puzzle_cases[1].slip == Slip::digit_lost);
  std::printf(
      "\nOf the trials with a digit lost, %.1f %% are right with the one »?« alone, no other "
      "digit in doubt.\n",
      percent(by_case[digit_case].one_unknown, by_case[digit_case].trials));
  return check_goals && !all_held ? 1 : 0;
}

}  // namespace quirvel::evaluation
