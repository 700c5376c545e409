// docs/ states the figures of the search beside the names of the constants
// that hold them, "`scored_whole_up_to` (8,192)": each such figure is the
// constant's, and each constant below is named so somewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "finder/known_word.h"
#include "finder/tuning.h"
#include "pipeline/preview.h"
#include "repair/tuning.h"
#include "search/known_word.h"

namespace {

// Entered by hand: a figure in docs/ whose name has no entry here is not compared. The names stand
// without their namespace, so a constant of finder and one of repair with the same name could not
// both be held.
const std::map<std::string, std::int64_t> constants = {
    {"preview_characters", quirvel::pipeline::preview_characters},
    {"scored_whole_up_to", quirvel::finder::scored_whole_up_to},
    {"window_length", quirvel::finder::window_length},
    {"window_count", quirvel::finder::window_count},
    {"first_score_samples", quirvel::finder::first_score_samples},
    {"first_score_stretch_count", quirvel::finder::first_score_stretch_count},
    {"first_score_stretch_letters", quirvel::finder::first_score_stretch_letters},
    {"shortlist_size", quirvel::finder::shortlist_size},
    {"full_score_for_all_up_to", quirvel::finder::full_score_for_all_up_to},
    {"first_score_capital_weight", quirvel::finder::first_score_capital_weight},
    {"segmented_best", quirvel::finder::segmented_best},
    {"segmented_neighbour_distance", quirvel::finder::segmented_neighbour_distance},
    {"segmented_neighbours_of", quirvel::finder::segmented_neighbours_of},
    {"most_segmented", quirvel::finder::most_segmented},
    {"longest_segmented_word", quirvel::finder::longest_segmented_word},
    {"whole_message_up_to", quirvel::finder::whole_message_up_to},
    {"searched_whole_up_to", quirvel::repair::searched_whole_up_to},
    {"sampled_stretch_count", quirvel::repair::sampled_stretch_count},
    {"word_letters_read", quirvel::finder::word_letters_read},
    {"least_score_holding_word", quirvel::finder::least_score_holding_word},
    {"moduls_repaired_for_word", quirvel::search::moduls_repaired_for_word},
};

// A file that does not open is reported and read as empty, so the other files are still compared.
// EXPECT_TRUE rather than ASSERT_TRUE, which cannot be used in a function that returns a value.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// "8,192" as 8192.
std::int64_t figure(std::string written) {
  // std::stoll stops at the first character that is no digit: with its comma, "8,192" would be
  // read as 8.
  std::erase(written, ',');
  return std::stoll(written);
}

// Checks in both directions: each figure found must equal its constant, and then each constant
// must have been found at least once.
TEST(DocumentedFigures, AreTheConstantsTheyName) {
  // A backticked name, a space or line break, and a figure in parentheses.
  const std::regex named_figure(R"(`([a-z_]+)`\s+\(([0-9][0-9,]*)\))");
  std::map<std::string, int> named;
  // Looks at the files directly in the folder, not at those in folders below it.
  for (const auto& entry : std::filesystem::directory_iterator(QUIRVEL_DOCS)) {
    if (entry.path().extension() != ".md") continue;
    std::string text = read_file(entry.path());
    // Runs over the whole file at once, as a name and its figure may stand on two lines. The
    // iterator refers to `text` and `named_figure`, so both must outlive it.
    for (std::sregex_iterator match(text.begin(), text.end(), named_figure), end; match != end;
         ++match) {
      std::string name = (*match)[1];
      auto constant = constants.find(name);
      if (constant == constants.end()) continue;
      ++named[name];
      EXPECT_EQ(figure((*match)[2]), constant->second)
          << entry.path().filename() << ": `" << name << "` (" << (*match)[2] << ")";
    }
  }
  for (const auto& [name, value] : constants) {
    // operator[] enters 0 for a name that was never counted, which then fails here.
    EXPECT_GT(named[name], 0) << "docs/ never names `" << name << "` (" << value << ")";
  }
}

}  // namespace
