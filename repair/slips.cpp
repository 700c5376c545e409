/*
 * Rewrites a copy's letter codes and run lengths with its slips undone, and answers questions
 * about where runs meet. undo_slips goes through the slips once, front to back: letters between
 * slips are carried over, an added one is skipped, a lost one inserted, and the run concerned
 * shrinks or grows. Places count letters of the copy, not of the result, so the slips must come in
 * ascending order.
 */
#include "repair/slips.h"

#include <stdexcept>

namespace quirvel::repair {

UndoneSlips undo_slips(const finder::Geheimtext& text, const std::vector<Slip>& slips) {
  UndoneSlips undone;
  undo_slips(text, slips, undone);
  return undone;
}

void undo_slips(const finder::Geheimtext& text, const std::vector<Slip>& slips,
                UndoneSlips& undone) {
  std::size_t letters = text.codes.size();
  undone.codes.clear();
  undone.put_back.clear();
  undone.codes.reserve(letters + slips.size());
  // The runs' lengths as the slips change them; runs left empty go at the end.
  std::vector<std::size_t>& lengths = undone.runs;
  lengths.assign(text.runs.begin(), text.runs.end());
  // The run that holds letter `place` of the copy, walked to as the slips come in order.
  std::size_t run = 0;
  std::size_t run_start = 0;
  // Walks the copy's own lengths, not the changed ones, and only forward. The last run also takes
  // the place past the end: with runs {3, 2}, places 3 and 5 both give run 1.
  auto run_of = [&](std::size_t place) {
    while (run + 1 < text.runs.size() && run_start + text.runs[run] <= place) {
      run_start += text.runs[run++];
    }
    return run;
  };
  std::size_t next = 0;  // in the copy
  for (const Slip& slip : slips) {
    if (slip.place > letters || (slip.kind == SlipKind::added && slip.place == letters)) {
      throw std::invalid_argument("Ein Abschreibfehler liegt hinter dem letzten Buchstaben");
    }
    // An added letter moves `next` past itself, so another slip at its place throws; after a lost
    // letter the same place may follow.
    if (slip.place < next) throw std::invalid_argument("Die Abschreibfehler sind nicht geordnet");
    undone.codes.insert(undone.codes.end(), text.codes.begin() + static_cast<std::ptrdiff_t>(next),
                        text.codes.begin() + static_cast<std::ptrdiff_t>(slip.place));
    next = slip.place;
    if (slip.kind == SlipKind::added) {
      --lengths[run_of(slip.place)];
      ++next;
    } else if (!lengths.empty()) {
      std::size_t at = run_of(slip.place);
      bool at_run_start = slip.place < letters && run_start == slip.place;
      // Runs {3, 2} with a letter lost at place 3 become {4, 2} if it ends the run before, else
      // {3, 3}.
      if (at_run_start && slip.ends_run_before && at > 0) --at;
      ++lengths[at];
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
  // Erased last, because run_of's indices must match `lengths` until every slip is undone.
  std::erase(lengths, 0);
}

std::pair<std::size_t, std::size_t> run_holding(std::span<const std::size_t> runs,
                                                std::size_t letter) {
  std::size_t start = 0;
  for (std::size_t length : runs) {
    if (letter < start + length) return {start, start + length};
    start += length;
  }
  return {start, start};
}

bool between_runs(std::span<const std::size_t> runs, std::size_t place) {
  std::size_t start = 0;
  for (std::size_t length : runs) {
    // Place 0 has no run before it, and the end of the last run is never tested: {3, 2} gives true
    // for 3 alone.
    if (start == place) return place > 0;
    if (start > place) return false;
    start += length;
  }
  return false;
}

bool in_text_order(std::span<const Slip> slips) {
  for (std::size_t i = 1; i < slips.size(); ++i) {
    const Slip& before = slips[i - 1];
    const Slip& after = slips[i];
    bool both_lost = before.kind == SlipKind::lost && after.kind == SlipKind::lost;
    // Checking neighbours is enough, as slips ordered by place keep those of one place together.
    if (both_lost && before.place == after.place && !before.ends_run_before &&
        after.ends_run_before) {
      return false;
    }
  }
  return true;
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
  // Equal lengths give false, as does a place where no run starts, since `from` stays 0.
  return before < from;
}

}  // namespace quirvel::repair
