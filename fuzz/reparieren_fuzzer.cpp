// The repair of copying slips, from an input read as what it meets: a small
// plaintext enciphered with a Modul and copied with up to two slips (see
// copied_ciphertext.h). The first byte chooses the encoding (bit 0), the
// stage (bits 1 to 3) and the stage's options (bits 4 to 7); the second the
// Modul; then come the slips' bytes and the plaintext, up to 24 bytes. Each
// stage is reached on its own, so that the cheap ones are not behind the
// whole repair's cost:
//
// - undoing slips: undoing the copy's slips gives the ciphertext's letters,
//   and its runs where no run was lost, exactly as the copy edited in its
//   bytes gives them;
// - letter blocks: the sets of slips that odd blocks show are in order and
//   inside the copy, and a single slip that leaves a block odd is among them;
// - choosing places: from any costs, the cheapest places and the dips are
//   at most as many as asked, different, reachable, and the cheapest place
//   is among the cheapest;
// - the sweep of a lost or an added letter over every place: an added
//   letter's cost at each place is the trigram cost of that repair's
//   decoding, and a lost letter's lies between what the best letter there
//   and the best letter for each trigram make it;
// - the guess of a lost letter: trying letters at one place of some letters
//   costs what those letters with each of them cost, for any ends, case and
//   language;
// - the search with one Modul, for one slip or two: every repair it reads
//   has at most two slips, in order and inside the copy, and its letters
//   and runs are the copy's with those slips undone, as the copy edited in
//   its bytes gives them; the first is the copy as it is;
// - the whole repair, with the Modul given or found: at most two slips, in
//   order and inside the copy, an added letter being the copy's own; the
//   repaired letters and runs are the copy's with those slips undone, as the
//   copy edited in its bytes gives them; no slip leaves the letters as they
//   are; the Modul given is the Modul used.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/grid.h"
#include "core/modul.h"
#include "finder/language_model.h"
#include "finder/segmenter.h"
#include "fuzz/copied_ciphertext.h"
#include "fuzz/expect.h"
#include "pipeline/letter_codes.h"
#include "pipeline/letter_places.h"
#include "pipeline/text_codec.h"
#include "repair/block_slips.h"
#include "repair/decoding_cost.h"
#include "repair/reparieren.h"
#include "repair/slip_places.h"
#include "repair/slip_search.h"
#include "repair/slip_sweep.h"
#include "repair/slips.h"
#include "repair/sweep_from_scratch_for_tests.h"
#include "repair/unreachable.h"

namespace {

using quirvel::finder::Language;
using quirvel::fuzz::CopiedCiphertext;
using quirvel::fuzz::expect;
using quirvel::pipeline::Encoding;
using quirvel::pipeline::LetterEdit;
using quirvel::repair::ReadAs;
using quirvel::repair::Slip;
using quirvel::repair::SlipKind;
using quirvel::repair::SweepFromScratch;
using quirvel::repair::swept_decoding;
using quirvel::repair::unreachable;

constexpr std::size_t slips_at = 2;
constexpr std::size_t slip_data_bytes = quirvel::fuzz::most_slips * quirvel::fuzz::slip_bytes;
constexpr std::size_t header_bytes = slips_at + slip_data_bytes;
using SlipData = std::span<const std::uint8_t, slip_data_bytes>;
constexpr std::size_t longest_text = 24;

enum class Stage {
  undo_slips,
  blocks,
  places,
  sweep,
  guess,
  search,
  reparieren,
  reparieren_finding_modul
};

// The stage's options, bits 4 to 7 of the first byte.
struct Options {
  unsigned bits;
  bool operator[](unsigned bit) const { return (bits >> bit & 1) != 0; }
};

const quirvel::finder::LanguageModel& model() { return quirvel::finder::builtin_language_model(); }

std::vector<LetterEdit> edits_of(const std::vector<Slip>& slips) {
  std::vector<LetterEdit> edits;
  for (const auto& slip : slips) {
    if (slip.kind == SlipKind::added) {
      edits.push_back({LetterEdit::Kind::remove, slip.place});
    } else if (slip.ends_run_before && slip.place > 0) {
      edits.push_back({LetterEdit::Kind::insert_after, slip.place - 1, slip.code});
    } else {
      edits.push_back({LetterEdit::Kind::insert_before, slip.place, slip.code});
    }
  }
  return edits;
}

// The letters and runs of `bytes` with `slips` undone, as the text edited
// in its bytes gives them.
quirvel::pipeline::LettersAndRuns edited(const std::string& bytes, Encoding encoding,
                                         const std::vector<Slip>& slips) {
  return quirvel::pipeline::letters_and_runs(
      quirvel::pipeline::with_edits(bytes, encoding, edits_of(slips)), encoding);
}

bool same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void check_slips(const std::vector<Slip>& slips, std::span<const std::uint8_t> copy) {
  expect(slips.size() <= 2, "at most two slips");
  for (std::size_t i = 0; i < slips.size(); ++i) {
    const Slip& slip = slips[i];
    bool added = slip.kind == SlipKind::added;
    expect(added ? slip.place < copy.size() : slip.place <= copy.size(), "slips inside the copy");
    expect(!added || slip.code == copy[slip.place], "an added letter is the copy's");
    expect(slip.code < quirvel::letter_count, "letters of the alphabet");
    expect(i == 0 || slips[i - 1].place <= slip.place, "slips in order");
  }
}

void undo_slips(const CopiedCiphertext& text, Encoding encoding) {
  quirvel::repair::UndoneSlips undone =
      quirvel::repair::undo_slips({text.copy.codes.codes(), text.copy.runs}, text.slips);
  expect(same(undone.codes, text.clean.codes.codes()), "undoing the slips gives the ciphertext");
  expect(text.run_lost || undone.runs == text.clean.runs, "and its runs");
  auto after = edited(text.bytes, encoding, text.slips);
  expect(same(undone.codes, after.codes.codes()), "undone as the edited text");
  expect(undone.runs == after.runs, "with the edited text's runs");
}

// Whether undoing `slips` gives the ciphertext, a lost letter being put back
// as any letter.
bool restores(const CopiedCiphertext& text, const std::vector<Slip>& slips) {
  quirvel::repair::UndoneSlips undone =
      quirvel::repair::undo_slips({text.copy.codes.codes(), text.copy.runs}, slips);
  for (std::size_t index : undone.put_back) undone.codes[index] = text.clean.codes.codes()[index];
  return same(undone.codes, text.clean.codes.codes());
}

void blocks(const CopiedCiphertext& text, std::size_t block_length) {
  quirvel::finder::Geheimtext copy{text.copy.codes.codes(), text.copy.runs};
  auto shown = quirvel::repair::slips_shown_by_blocks(copy, block_length, 0);
  bool found = false;
  for (const std::vector<Slip>& slips : shown) {
    expect(!slips.empty(), "a set of slips holds one");
    for (const Slip& slip : slips) {
      expect(slip.kind == SlipKind::added || slip.code == 0, "a lost letter is the placeholder");
    }
    check_slips(slips, copy.codes);
    found = found || restores(text, slips);
  }
  // The last block may be as short or long as the text's end makes it.
  const std::vector<std::size_t>& runs = text.copy.runs;
  bool odd = runs.size() > 1 && std::any_of(runs.begin(), runs.end() - 1,
                                            [&](std::size_t run) { return run != block_length; });
  expect(!(odd && text.slips.size() == 1) || found, "a single slip that shows is found");
}

void places(std::span<const std::uint8_t> data, std::size_t modul, std::size_t count) {
  std::vector<std::int64_t> costs;
  for (std::uint8_t byte : data) {
    costs.push_back(byte == 0xFF ? unreachable : std::int64_t{byte});
  }
  if (costs.empty()) return;
  std::size_t letters = costs.size() - 1;
  auto cheapest = quirvel::repair::cheapest(costs, letters, modul, count);
  auto dips = quirvel::repair::dips(costs, letters, modul, count);
  for (const auto* chosen : {&cheapest, &dips}) {
    expect(chosen->size() <= count, "no more places than asked");
    std::vector<std::size_t> sorted = *chosen;
    std::sort(sorted.begin(), sorted.end());
    expect(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), "places differ");
    for (std::size_t place : sorted) {
      expect(place < costs.size(), "places inside the costs");
      expect(costs[place] != unreachable, "reachable places");
    }
  }
  auto least = std::min_element(costs.begin(), costs.end());
  if (count > 0 && *least != unreachable) {
    bool kept = std::any_of(cheapest.begin(), cheapest.end(),
                            [&](std::size_t place) { return costs[place] == *least; });
    expect(kept, "the cheapest place is among the cheapest");
  }
}

// The letters and runs of `repair` are the copy's with its slips undone, as
// the copy edited in its bytes gives them.
void check_repaired(const CopiedCiphertext& text, Encoding encoding,
                    const quirvel::repair::Repair& repair) {
  std::size_t in_runs = 0;
  for (std::size_t run : repair.runs) {
    expect(run > 0, "no empty run");
    in_runs += run;
  }
  expect(in_runs == repair.codes.size(), "the runs add up to the repaired letters");
  expect(!repair.slips.empty() || same(text.copy.codes.codes(), repair.codes),
         "no repair, no change");
  auto after = edited(text.bytes, encoding, repair.slips);
  expect(same(repair.codes, after.codes.codes()),
         "the repaired letters are those of the edited text");
  expect(after.runs == repair.runs, "the repaired runs are those of the edited text");
}

void sweep(const CopiedCiphertext& text, std::size_t modul, bool added, std::uint8_t place) {
  quirvel::finder::Geheimtext copy{text.copy.codes.codes(), text.copy.runs};
  std::size_t count = copy.codes.size();
  std::size_t repaired = added ? count - 1 : count + 1;
  if (count == 0 || repaired < static_cast<std::size_t>(quirvel::smallest_modul)) return;
  ReadAs read_as = quirvel::repair::read_as(copy, modul, model());
  quirvel::repair::SlipSweep sweeper(copy.codes, copy.runs, read_as.word_boundaries, model(),
                                     read_as.language);
  std::vector<std::int64_t> costs = sweeper.costs({repaired, modul, 0, added ? -1 : 1});
  expect(costs.size() == repaired + 1, "a cost for every place");
  SweepFromScratch scratch(model(), read_as.language, read_as.word_boundaries);
  for (std::size_t p = 0; p <= repaired; ++p) {
    bool reachable = p < (added ? count : repaired);
    expect((costs[p] != unreachable) == reachable, "the places inside the copy reachable");
    if (!reachable || !added) continue;
    Slip slip{SlipKind::added, p, copy.codes[p]};
    expect(costs[p] == scratch.cost(swept_decoding(copy, slip, modul, read_as.word_boundaries)),
           "an added letter costs what its repair's decoding costs");
  }
  if (added) return;
  // The bounds try every letter: at one place.
  std::size_t p = place % repaired;
  Slip slip{SlipKind::lost, p, quirvel::first_small_code};
  quirvel::ColumnIndex<std::size_t> columns(repaired, modul);
  auto [lowest, most] = scratch.bounds(swept_decoding(copy, slip, modul, read_as.word_boundaries),
                                       columns.row_major(p));
  expect(lowest <= costs[p] && costs[p] <= most,
         "a lost letter costs between the best letter for each trigram and for all");
}

void guess(std::span<const std::uint8_t> letters, Options options, SlipData bytes) {
  if (letters.empty()) return;
  quirvel::finder::Ends ends{.cut_at_start = options[0], .cut_at_end = options[1]};
  quirvel::finder::Segmenter segmenter(model(), options[2]);
  Language language = options[3] ? Language::english : Language::german;
  std::size_t k = bytes[0] % letters.size();
  std::vector<std::uint8_t> choices;
  for (std::uint8_t byte : bytes.subspan(1)) {
    choices.push_back(static_cast<std::uint8_t>(byte % quirvel::letter_count));
  }
  std::span<const std::int64_t> costs =
      segmenter.costs_with_each(letters, ends, k, choices, language);
  std::vector<std::int64_t> tried(costs.begin(), costs.end());
  expect(tried.size() == choices.size(), "a cost for every letter tried");
  std::vector<std::uint8_t> with(letters.begin(), letters.end());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    with[k] = choices[i];
    expect(tried[i] == segmenter.cost(with, ends, language),
           "a letter tried costs what the letters with it cost");
  }
}

void search(const CopiedCiphertext& text, Encoding encoding, std::size_t modul, bool two_slips) {
  quirvel::finder::Geheimtext copy{text.copy.codes.codes(), text.copy.runs};
  quirvel::repair::SlipSearch searcher(copy, model(),
                                       quirvel::repair::read_as(copy, modul, model()), 0);
  std::vector<quirvel::repair::ScoredRepair> read = searcher.candidates(modul, two_slips);
  expect(!read.empty() && read.front().slips.empty(), "the copy as it is read first");
  for (const quirvel::repair::ScoredRepair& scored : read) {
    expect(scored.modul == modul, "the Modul searched");
    check_slips(scored.slips, copy.codes);
    check_repaired(text, encoding, searcher.repair_of(scored));
  }
}

void reparieren(const CopiedCiphertext& text, Encoding encoding,
                std::optional<std::int32_t> modul) {
  std::span<const std::uint8_t> copy = text.copy.codes.codes();
  quirvel::repair::Repair repair = quirvel::repair::reparieren({copy, text.copy.runs}, modul);
  expect(repair.modul >= quirvel::smallest_modul, "a Modul of at least the smallest");
  expect(!modul || repair.modul == *modul, "the Modul given");
  check_slips(repair.slips, copy);
  check_repaired(text, encoding, repair);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < header_bytes) return 0;
  Encoding encoding = data[0] & 1 ? Encoding::windows1252 : Encoding::utf8;
  auto stage = static_cast<Stage>(data[0] >> 1 & 7);
  Options options{static_cast<unsigned>(data[0] >> 4)};
  auto modul = static_cast<std::int32_t>(data[1] % 32 + quirvel::smallest_modul);
  auto slip_data = std::span(data + slips_at, data + header_bytes).first<slip_data_bytes>();
  std::span<const std::uint8_t> rest(data + header_bytes, size - header_bytes);
  if (stage == Stage::places) {
    places(rest, static_cast<std::size_t>(modul), slip_data[0] % 8);
    return 0;
  }
  std::string_view plaintext(reinterpret_cast<const char*>(rest.data()),
                             std::min(rest.size(), longest_text));
  // In blocks of 2 to 9 letters, from the Modul.
  std::size_t block_length = static_cast<std::size_t>(modul) % 8 + 2;
  std::optional<std::string> cipher =
      stage == Stage::blocks ? quirvel::fuzz::in_blocks(plaintext, encoding, modul, block_length)
                             : quirvel::fuzz::enciphered(plaintext, encoding, modul);
  if (!cipher) return 0;
  CopiedCiphertext text = quirvel::fuzz::copied(*cipher, encoding, slip_data.data());
  auto unsigned_modul = static_cast<std::size_t>(modul);
  switch (stage) {
    case Stage::undo_slips:
      undo_slips(text, encoding);
      break;
    case Stage::blocks:
      blocks(text, block_length);
      break;
    case Stage::sweep:
      sweep(text, unsigned_modul, options[0], slip_data[1]);
      break;
    case Stage::guess:
      guess(text.copy.codes.codes(), options, slip_data);
      break;
    case Stage::search:
      search(text, encoding, unsigned_modul, options[0]);
      break;
    case Stage::reparieren:
      reparieren(text, encoding, modul);
      break;
    case Stage::reparieren_finding_modul:
      reparieren(text, encoding, std::nullopt);
      break;
    case Stage::places:
      break;
  }
  return 0;
}
