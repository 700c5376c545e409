/*
 * Runs the repair on deliberately damaged ciphertexts and reports how often the original text
 * comes back. evaluate_repairs goes through every pairing of a text form and a slip case; for
 * each, trial enciphers a piece, damages the copy with slip, repairs it and adds the outcome to a
 * Counts. Each pairing prints one row, and the judged forms are also summed per goal for the
 * second table. A single Random runs through all trials in order, so an extra draw or a reordered
 * case changes the figures of the trials after it.
 */
#include "repair/evaluation/repair_trials.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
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
using repair::index_of_letter;
using repair::letter_count_of;

// Both bounds can be drawn. Even the fewest letters leave a range for the Modul, which trial draws
// from 3 to half the length: 3 to 75 for 150 letters.
constexpr std::size_t fewest_letters = 150;
constexpr std::size_t most_letters = 2000;

enum class Slips { one_lost, one_added, two_lost, lost_and_added, none };

// The goals, each over the trials of its slip cases in every form.
struct Goal {
  const char* name;
  std::size_t most_different;  // characters, for "close"
  double close;                // share within most_different
  double exact;                // share exactly right
};

// A goal of 0 is met by any share and shown as a dash, so only the first goal asks for exact
// results. SlipCase::goal refers to these entries by position; reordering them means renumbering
// slip_cases.
constexpr std::array<Goal, 3> goals = {{
    {"one letter lost or added", 2, 97, 80},
    {"two slips", 4, 90, 0},
    {"clean ciphertext", 0, 99.5, 0},
}};

struct SlipCase {
  const char* name;
  Slips slips;
  std::size_t goal;  // index in `goals`
};

constexpr std::array<SlipCase, 5> slip_cases = {{
    {"one lost", Slips::one_lost, 0},
    {"one added", Slips::one_added, 0},
    {"two lost", Slips::two_lost, 1},
    {"one lost, one added", Slips::lost_and_added, 1},
    {"none", Slips::none, 2},
}};

struct FormCase {
  const char* name;
  bool german;
  Form form;
  // Whether its trials count towards the goals, which are set for prose and
  // letter blocks; text run together is shown beside them.
  bool judged;
};

constexpr std::array<FormCase, 5> form_cases = {{
    {"German prose", true, Form::prose, true},
    {"English prose", false, Form::prose, true},
    {"German blocks of five, upper case", true, Form::blocks, true},
    {"English blocks of five, upper case", false, Form::blocks, true},
    {"German run together, upper case", true, Form::run_together, false},
}};

// A letter lost or added at random, as copying by hand loses or adds one: an
// added letter is one of the text's own, put before a letter or after the last.
void slip(std::u16string& text, bool lost, Random& random) {
  // There must be at least one letter left, as letters - 1 would wrap around at zero.
  std::size_t letters = letter_count_of(text);
  if (lost) {
    text.erase(index_of_letter(text, random.number(0, letters - 1)), 1);
    return;
  }
  char16_t letter = text[index_of_letter(text, random.number(0, letters - 1))];
  std::size_t place = random.number(0, letters);
  // No letter has the index `letters`, so that place is reached from the last letter: with 5
  // letters, place 5 is just behind letter 4. Any blank or punctuation that follows stays after
  // the new letter.
  std::size_t at =
      place == letters ? index_of_letter(text, letters - 1) + 1 : index_of_letter(text, place);
  text.insert(at, 1, letter);
}

struct Counts {
  std::size_t trials = 0;
  std::size_t close = 0;
  std::size_t exact = 0;
  std::size_t slips_claimed = 0;
  // By Modul: entry 0 below a quarter of the length, entry 1 from there up to half.
  std::array<std::size_t, 2> band_trials{};
  std::array<std::size_t, 2> band_close{};
};

void trial(const std::u16string& texts, Form form, const SlipCase& slip_case, Random& random,
           Counts& counts) {
  std::size_t length = random.number(fewest_letters, most_letters);
  std::u16string klartext = in_form(piece(texts, length, random), form);
  std::size_t modul = random.number(3, length / 2);
  std::u16string copy = kodieren(klartext, static_cast<std::int32_t>(modul));
  switch (slip_case.slips) {
    case Slips::one_lost:
      slip(copy, true, random);
      break;
    case Slips::one_added:
      slip(copy, false, random);
      break;
    case Slips::two_lost:
      slip(copy, true, random);
      slip(copy, true, random);
      break;
    case Slips::lost_and_added:
      slip(copy, true, random);
      slip(copy, false, random);
      break;
    case Slips::none:
      break;
  }
  auto letters = pipeline::letters_and_runs(pipeline::encode(copy, Encoding::utf8), Encoding::utf8);
  repair::Repair found = repair::reparieren({letters.codes.codes(), letters.runs});
  // The slips are undone in the full copy rather than read from found.codes, so that the decoding
  // has spaces, punctuation and case to compare with klartext.
  std::u16string decoding = dekodieren(repair::with_slips_undone(copy, found.slips), found.modul);
  std::size_t different = edit_distance(decoding, klartext);
  bool close = different <= goals[slip_case.goal].most_different;

  // Multiplying avoids the rounding of length / 4: for 150 letters, Modul 37 gives 148 and falls
  // in band 0, 38 gives 152 and falls in band 1.
  std::size_t band = 4 * modul < length ? 0 : 1;
  ++counts.trials;
  counts.close += close;
  counts.exact += different == 0;
  // Counted whether or not the claim is right; in the case without slips every claim is a false
  // one.
  counts.slips_claimed += !found.slips.empty();
  ++counts.band_trials[band];
  counts.band_close[band] += close;
}

std::string goal_text(double goal) {
  if (goal == 0) return "–";
  char text[32];
  std::snprintf(text, sizeof text, "≥ %g %%", goal);
  return text;
}

// The bands are left out, as the goals' table does not show them.
void add(Counts& sum, const Counts& counts) {
  sum.trials += counts.trials;
  sum.close += counts.close;
  sum.exact += counts.exact;
  sum.slips_claimed += counts.slips_claimed;
}

}  // namespace

int evaluate_repairs(const std::filesystem::path& folder, std::size_t trials, bool check_goals) {
  std::u16string german = texts_in(folder / "german");
  std::u16string english = texts_in(folder / "english");
  Random random;
  std::array<Counts, goals.size()> by_goal{};
  std::cout << "| Form | Slips | Trials | Close | Exactly right | Close, Modul < L/4 "
               "| Close, L/4 ≤ Modul ≤ L/2 | Repairs claimed |\n"
               "|---|---|---:|---:|---:|---:|---:|---:|\n";
  for (const FormCase& form_case : form_cases) {
    for (const SlipCase& slip_case : slip_cases) {
      Counts counts;
      for (std::size_t i = 0; i < trials; ++i) {
        trial(form_case.german ? german : english, form_case.form, slip_case, random, counts);
      }
      // With 300 trials a case, the first goal gathers two slip cases in four judged forms, 2,400
      // trials, and the last goal 1,200.
      if (form_case.judged) add(by_goal[slip_case.goal], counts);
      char row[512];
      std::snprintf(
          row, sizeof row,
          "| %s | %s | %zu | %.1f %% | %.1f %% | %.1f %% (%zu) | %.1f %% (%zu) | %.1f %% |\n",
          form_case.name, slip_case.name, counts.trials, percent(counts.close, counts.trials),
          percent(counts.exact, counts.trials),
          percent(counts.band_close[0], counts.band_trials[0]), counts.band_trials[0],
          percent(counts.band_close[1], counts.band_trials[1]), counts.band_trials[1],
          percent(counts.slips_claimed, counts.trials));
      std::cout << row << std::flush;
    }
  }
  std::cout << "\nIn prose and letter blocks, against the goals:\n\n"
               "| Case | Trials | Close | Exactly right | Goal close | Goal exact | |\n"
               "|---|---:|---:|---:|---:|---:|---|\n";
  bool all_met = true;
  for (std::size_t g = 0; g < goals.size(); ++g) {
    const Counts& counts = by_goal[g];
    double close = percent(counts.close, counts.trials);
    double exact = percent(counts.exact, counts.trials);
    // Compared before rounding: 96.96 is printed as 97.0 % yet misses a goal of 97.
    bool met = close >= goals[g].close && exact >= goals[g].exact;
    all_met &= met;
    char row[512];
    std::snprintf(row, sizeof row, "| %s | %zu | %.1f %% | %.1f %% | %s (≤ %zu) | %s | %s |\n",
                  goals[g].name, counts.trials, close, exact, goal_text(goals[g].close).c_str(),
                  goals[g].most_different, goal_text(goals[g].exact).c_str(),
                  met ? "met" : "MISSED");
    std::cout << row;
  }
  return check_goals && !all_met ? 1 : 0;
}

}  // namespace quirvel::evaluation
