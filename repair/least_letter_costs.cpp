#include "repair/least_letter_costs.h"

#include <algorithm>

namespace quirvel::repair {
namespace {

constexpr finder::LetterClass first_letter_class = 1;
constexpr finder::LetterClass end_letter_class = finder::digit;

}  // namespace

LeastLetterCosts::LeastLetterCosts(const finder::LanguageModel& model, finder::Table table)
    : before(finder::LanguageModel::table_size) {
  for (unsigned a = 0; a < finder::class_count; ++a) {
    for (unsigned b = 0; b < finder::class_count; ++b) {
      for (unsigned d = 0; d < finder::class_count; ++d) {
        auto la = static_cast<finder::LetterClass>(a);
        auto lb = static_cast<finder::LetterClass>(b);
        auto ld = static_cast<finder::LetterClass>(d);
        unsigned least = 2 * 255;
        for (finder::LetterClass v = first_letter_class; v < end_letter_class; ++v) {
          least = std::min(least, unsigned{model.cost(table, la, lb, v)} +
                                      unsigned{model.cost(table, lb, v, ld)});
        }
        before[finder::trigram_index(la, lb, ld)] = static_cast<std::uint16_t>(least);
      }
    }
  }
  for (unsigned x = 0; x < finder::class_count; ++x) {
    for (unsigned y = 0; y < finder::class_count; ++y) {
      auto lx = static_cast<finder::LetterClass>(x);
      auto ly = static_cast<finder::LetterClass>(y);
      unsigned least_last = 255;
      unsigned least_middle = 255;
      unsigned least_first = 255;
      for (finder::LetterClass v = first_letter_class; v < end_letter_class; ++v) {
        least_last = std::min(least_last, unsigned{model.cost(table, lx, ly, v)});
        least_middle = std::min(least_middle, unsigned{model.cost(table, lx, v, ly)});
        least_first = std::min(least_first, unsigned{model.cost(table, v, lx, ly)});
      }
      last[pair_index(x, y)] = static_cast<std::uint8_t>(least_last);
      middle[pair_index(x, y)] = static_cast<std::uint8_t>(least_middle);
      first[pair_index(x, y)] = static_cast<std::uint8_t>(least_first);
    }
  }
}

}  // namespace quirvel::repair
