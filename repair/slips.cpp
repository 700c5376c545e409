#include "repair/slips.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <stdexcept>

namespace quirvel::repair {

UndoneSlips undo_slips(const finder::Geheimtext& text, const std::vector<Slip>& slips) {
  UndoneSlips undone;
  std::vector<std::size_t> lengths(text.runs.begin(), text.runs.end());
  std::vector<std::size_t> run_starts(lengths.size());
  std::exclusive_scan(lengths.begin(), lengths.end(), run_starts.begin(), std::size_t{0});
  auto run_of = [&](std::size_t place) {
    return static_cast<std::size_t>(std::upper_bound(run_starts.begin(), run_starts.end(), place) -
                                    run_starts.begin() - 1);
  };
  std::size_t letters = text.codes.size();
  std::size_t next = 0;  // in the copy
  for (const Slip& slip : slips) {
    if (slip.place > letters || (slip.kind == SlipKind::added && slip.place == letters)) {
      throw std::invalid_argument("Ein Abschreibfehler liegt hinter dem letzten Buchstaben");
    }
    if (slip.place < next) throw std::invalid_argument("Die Abschreibfehler sind nicht geordnet");
    undone.codes.insert(undone.codes.end(), text.codes.begin() + static_cast<std::ptrdiff_t>(next),
                        text.codes.begin() + static_cast<std::ptrdiff_t>(slip.place));
    next = slip.place;
    if (slip.kind == SlipKind::added) {
      --lengths[run_of(slip.place)];
      ++next;
    } else if (!lengths.empty()) {
      std::size_t run = slip.place == letters ? lengths.size() - 1 : run_of(slip.place);
      bool at_run_start = slip.place < letters && run_starts[run] == slip.place;
      if (at_run_start && slip.ends_run_before && run > 0) --run;
      ++lengths[run];
      undone.put_back.push_back(undone.codes.size());
      undone.codes.push_back(slip.code);
    } else {
      lengths.push_back(1);
      undone.put_back.push_back(undone.codes.size());
      undone.codes.push_back(slip.code);
    }
  }
  undone.codes.insert(undone.codes.end(), text.codes.begin() + static_cast<std::ptrdiff_t>(next),
                      text.codes.end());
  std::copy_if(lengths.begin(), lengths.end(), std::back_inserter(undone.runs),
               [](std::size_t length) { return length > 0; });
  return undone;
}

bool between_runs(std::span<const std::size_t> runs, std::size_t place) {
  std::size_t start = 0;
  for (std::size_t length : runs) {
    if (start == place) return place > 0;
    if (start > place) return false;
    start += length;
  }
  return false;
}

bool shorter_run_before(std::span<const std::size_t> runs, std::size_t place) {
  std::size_t start = 0;
  std::size_t before = 0;
  std::size_t from = 0;
  for (std::size_t length : runs) {
    if (start == place) {
      from = length;
      break;
    }
    before = length;
    start += length;
  }
  return before < from;
}

}  // namespace quirvel::repair
