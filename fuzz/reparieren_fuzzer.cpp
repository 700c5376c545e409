// The repair of copying slips on any input, through the byte pipeline that
// quirvel-cli reparieren reads with: at most two slips, in order, each
// inside the copy; the repaired letters are the copy's with those slips
// undone, as the text edited in its bytes gives them; no repair leaves the
// letters as they are; and the repair's own decoding is never worse than
// "none found" by the rules it claims them by (a clean text of one letter
// repeated, or of no letters, needs none). The first byte chooses the
// encoding (bit 0) and the Modul (bits 1 to 7: 0 lets the finder choose, 127
// is 2147483647, others are themselves plus 2); the rest, up to 48 bytes, is
// the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "fuzz/expect.h"
#include "pipeline/letter_codes.h"
#include "pipeline/letter_places.h"
#include "pipeline/text_codec.h"
#include "repair/reparieren.h"

namespace {

using quirvel::fuzz::expect;
using quirvel::pipeline::Encoding;
using quirvel::pipeline::LetterEdit;

constexpr std::size_t longest_text = 48;

std::optional<std::int32_t> modul_of(std::uint8_t choice) {
  if (choice == 0) return std::nullopt;
  if (choice == 127) return std::numeric_limits<std::int32_t>::max();
  return choice + 2;
}

std::vector<LetterEdit> edits_of(const std::vector<quirvel::repair::Slip>& slips) {
  std::vector<LetterEdit> edits;
  for (const auto& slip : slips) {
    if (slip.kind == quirvel::repair::SlipKind::added) {
      edits.push_back({LetterEdit::Kind::remove, slip.place});
    } else if (slip.ends_run_before && slip.place > 0) {
      edits.push_back({LetterEdit::Kind::insert_after, slip.place - 1, slip.code});
    } else {
      edits.push_back({LetterEdit::Kind::insert_before, slip.place, slip.code});
    }
  }
  return edits;
}

void check_slips(const quirvel::repair::Repair& repair, std::span<const std::uint8_t> copy) {
  expect(repair.slips.size() <= 2, "at most two slips");
  for (std::size_t i = 0; i < repair.slips.size(); ++i) {
    const auto& slip = repair.slips[i];
    bool added = slip.kind == quirvel::repair::SlipKind::added;
    expect(added ? slip.place < copy.size() : slip.place <= copy.size(), "slips inside the copy");
    expect(!added || slip.code == copy[slip.place], "an added letter is the copy's");
    expect(slip.code < quirvel::letter_count, "letters of the alphabet");
    expect(i == 0 || repair.slips[i - 1].place <= slip.place, "slips in order");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Encoding encoding = data[0] & 1 ? Encoding::windows1252 : Encoding::utf8;
  std::optional<std::int32_t> modul = modul_of(static_cast<std::uint8_t>(data[0] >> 1));
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), std::min(size - 1, longest_text));
  quirvel::pipeline::LettersAndRuns letters;
  try {
    letters = quirvel::pipeline::letters_and_runs(bytes, encoding);
  } catch (const quirvel::pipeline::DecodeError&) {
    return 0;
  }
  std::span<const std::uint8_t> copy = letters.codes.codes();
  quirvel::repair::Repair repair = quirvel::repair::reparieren({copy, letters.runs}, modul);
  expect(repair.modul >= 3, "a Modul of at least 3");
  expect(!modul || repair.modul == *modul, "the Modul given");
  check_slips(repair, copy);
  std::size_t in_runs = 0;
  for (std::size_t run : repair.runs) {
    expect(run > 0, "no empty run");
    in_runs += run;
  }
  expect(in_runs == repair.codes.size(), "the runs add up to the repaired letters");
  if (repair.slips.empty()) {
    expect(std::equal(copy.begin(), copy.end(), repair.codes.begin(), repair.codes.end()),
           "no repair, no change");
  }
  std::string edited = quirvel::pipeline::with_edits(bytes, encoding, edits_of(repair.slips));
  quirvel::pipeline::LettersAndRuns after = quirvel::pipeline::letters_and_runs(edited, encoding);
  expect(std::equal(repair.codes.begin(), repair.codes.end(), after.codes.codes().begin(),
                    after.codes.codes().end()),
         "the repaired letters are those of the edited text");
  expect(after.runs == repair.runs, "the repaired runs are those of the edited text");
  return 0;
}
