// Copying slips, and undoing them among a copy's letter codes and runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "finder/geheimtext.h"

namespace quirvel::repair {

enum class SlipKind : std::uint8_t {
  lost,   // a letter of the ciphertext is missing from the copy
  added,  // the copy has a letter too many
};

// What a lost character that the language cannot tell holds in the
// repaired ciphertext: a digit, as a digit is what it cannot tell.
inline constexpr std::uint8_t unknown_placeholder = 0;  // '0'

struct Slip {
  SlipKind kind;
  // In the copy's letters: a lost letter goes back in before letter `place`
  // (`place` is the number of letters for one at the very end); an added
  // letter is letter `place`.
  std::size_t place;
  // The letter put back, or the letter removed.
  std::uint8_t code;
  // A lost letter that goes back where one run of letters ends and the next
  // begins: whether it ends the run before (true) or starts the next one.
  // In the text, it then follows the letter before it, otherwise it
  // precedes letter `place`.
  bool ends_run_before = false;
  // A lost character that the language cannot tell, as a digit among
  // digits: `code` is then only the placeholder the grid needs, never to be
  // shown as if it had been read.
  bool unknown = false;

  friend bool operator==(const Slip&, const Slip&) = default;
};

// The copy's letters and runs with slips undone, and where among the
// letters the lost ones went back.
struct UndoneSlips {
  std::vector<std::uint8_t> codes;
  std::vector<std::size_t> runs;
  std::vector<std::size_t> put_back;  // indices in `codes`, one per lost letter
};

// Undoes `slips`, ordered by place, in the copy `text`; a run that loses its
// only letter is gone. Throws std::invalid_argument for slips out of order
// or beyond the last letter.
UndoneSlips undo_slips(const finder::Geheimtext& text, const std::vector<Slip>& slips);

// The same into `undone`, whose storage a search reads with again and again.
void undo_slips(const finder::Geheimtext& text, const std::vector<Slip>& slips,
                UndoneSlips& undone);

// Whether a letter put back before letter `place` of a copy with `runs` may
// end the run before it: whether a run ends there and the next begins.
bool between_runs(std::span<const std::size_t> runs, std::size_t place);

// Whether `slips`, ordered by place, list the letters put back at one place
// as they stand in the text: those that end the run before come first.
// Listed the other way, the same letters stand in another order than the
// repaired text has them.
bool in_text_order(std::span<const Slip> slips);

// The letters [first, second) of the run in `runs` that holds letter
// `letter`; an empty range after the last run for a letter beyond them.
std::pair<std::size_t, std::size_t> run_holding(std::span<const std::size_t> runs,
                                                std::size_t letter);

// Where runs that are no words meet, a lost letter goes to the shorter one,
// as letter blocks lose a letter from one block: whether that is the run
// that ends before letter `place`.
bool shorter_run_before(std::span<const std::size_t> runs, std::size_t place);

}  // namespace quirvel::repair
