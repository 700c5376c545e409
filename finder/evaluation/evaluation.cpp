// The evaluation of the Modul finder on texts the language model never saw:
// German and English prose written for this purpose (the folders german/
// and english/ beside this file), cut into pieces of 80 to 3,000 letters,
// each enciphered with a random Modul from 3 to min(L − 1, 400) and cracked.
// German pieces are also tried as letter blocks of five ("WENND EINVO …").
// Everything is drawn from a fixed seed, so every run gives the same table.
//
//   finder_evaluation FOLDER [TRIALS]            prints the table
//   finder_evaluation --goals FOLDER [TRIALS]    fails when a goal is missed
#include <algorithm>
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
#include "finder/knacken.h"
#include "pipeline/letter_codes.h"
#include "pipeline/text_codec.h"

namespace {

namespace fs = std::filesystem;
using quirvel::pipeline::Encoding;

constexpr std::size_t fewest_letters = 80;
constexpr std::size_t most_letters = 3000;
constexpr std::size_t largest_modul = 400;

// A fixed generator, so that every platform draws the same trials.
class Random {
 public:
  // A whole number from `first` to `last`, both included.
  std::size_t number(std::size_t first, std::size_t last) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return first + state_ % (last - first + 1);
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

// Every text of the folder, in the order of their names, one after the other.
std::u16string texts_in(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::u16string texts;
  for (const fs::path& file : files) {
    std::ifstream input(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << input.rdbuf();
    texts += quirvel::pipeline::decode(bytes.str(), Encoding::utf8) + u"\n\n";
  }
  return texts;
}

// A piece of `letters` letters that starts at a word's start somewhere in `texts`.
std::u16string piece(std::u16string_view texts, std::size_t letters, Random& random) {
  std::size_t start = random.number(0, texts.size() - 1);
  while (start > 0 &&
         (quirvel::in_alphabet(texts[start]) || quirvel::in_alphabet(texts[start - 1]))) {
    --start;
  }
  std::size_t end = start;
  std::size_t counted = 0;
  while (counted < letters) {
    if (end == texts.size()) {
      start = end = counted = 0;  // too near the end: from the start instead
      continue;
    }
    counted += quirvel::in_alphabet(texts[end++]);
  }
  return std::u16string(texts.substr(start, end - start));
}

char16_t upper_case(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c == u'ä' || c == u'ö' || c == u'ü') return static_cast<char16_t>(c - 0x20);
  return c;
}

// The letters of `text` in upper case, in groups of five, ten groups a line.
std::u16string in_blocks_of_five(std::u16string_view text) {
  std::u16string blocks;
  std::size_t letters = 0;
  for (char16_t c : quirvel::buchstaben_filtern(text)) {
    if (letters > 0 && letters % 5 == 0) blocks += letters % 50 == 0 ? u'\n' : u' ';
    blocks += upper_case(c);
    ++letters;
  }
  return blocks;
}

struct Case {
  std::string name;
  std::u16string texts;
  bool blocks;
  double goal;
};

// How often the best candidate decodes the ciphertext to the plaintext.
double hit_rate(const Case& c, std::size_t trials, Random& random) {
  std::size_t hits = 0;
  for (std::size_t i = 0; i < trials; ++i) {
    std::size_t length = random.number(fewest_letters, most_letters);
    std::u16string klartext = piece(c.texts, length, random);
    if (c.blocks) klartext = in_blocks_of_five(klartext);
    auto modul = static_cast<std::int32_t>(random.number(3, std::min(length - 1, largest_modul)));
    std::u16string geheimtext = quirvel::kodieren(klartext, modul);
    auto letters = quirvel::pipeline::letters_and_runs(
        quirvel::pipeline::encode(geheimtext, Encoding::utf8), Encoding::utf8);
    auto candidates = quirvel::finder::knacken({letters.codes.codes(), letters.runs}, 1);
    hits += quirvel::dekodieren(geheimtext, candidates.front().modul) == klartext;
  }
  return 100.0 * static_cast<double>(hits) / static_cast<double>(trials);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  bool check_goals = !arguments.empty() && arguments.front() == "--goals";
  if (check_goals) arguments.erase(arguments.begin());
  if (arguments.empty() || arguments.size() > 2) {
    std::cerr << "usage: finder_evaluation [--goals] FOLDER [TRIALS]\n";
    return 2;
  }
  fs::path folder(arguments[0]);
  std::size_t trials = arguments.size() == 2 ? std::stoul(std::string(arguments[1])) : 300;

  std::u16string german = texts_in(folder / "german");
  const Case cases[] = {
      {"German texts of 80 to 3,000 letters, spaces kept", german, false, 98},
      {"English texts of the same size", texts_in(folder / "english"), false, 95},
      {"German texts written as letter blocks of five", german, true, 90},
  };
  Random random;
  bool all_met = true;
  std::cout << "| Case | Trials | Right Modul first | Goal | |\n|---|---:|---:|---:|---|\n";
  for (const Case& c : cases) {
    double rate = hit_rate(c, trials, random);
    bool met = rate >= c.goal;
    all_met &= met;
    char row[200];
    std::snprintf(row, sizeof row, "| %s | %zu | %.1f %% | ≥ %.0f %% | %s |\n", c.name.c_str(),
                  trials, rate, c.goal, met ? "met" : "MISSED");
    std::cout << row << std::flush;
  }
  return check_goals && !all_met ? 1 : 0;
}
