// The Modul finder as the page's worker calls it (finder-worker.js): the
// roads of `quirvel-cli knacken` (search/knacken.h) and `quirvel-cli
// reparieren` (search/reparieren.h), with a known word as `--wort` takes it
// (search/known_word.h), for a text of UTF-8 bytes in the
// module's memory. The answer is kept until the next search, for the worker
// to read as a C string; each entry tells its outcome by its name in
// page/outcomes.h.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page/json.h"
#include "page/outcomes.h"
#include "search/knacken.h"
#include "search/known_word.h"
#include "search/reparieren.h"

namespace {

namespace search = quirvel::search;
namespace outcome = quirvel::page::outcome;
using quirvel::page::json_string;

using Outcome = const char*;

std::string answer;
// Of a repair: the repaired ciphertext and its Modul.
std::string repaired;
std::int32_t repaired_modul = 0;

// Hands the finder's progress to the worker, which passed onProgress to the module.
EM_JS(void, report_progress, (double done, double total), { Module["onProgress"](done, total); });

// The candidates as JSON, best first, with what `quirvel-cli knacken` lists
// of each: [{"modul": …, "score": …, "preview": …}, …].
std::string json_candidates(const search::Ciphertext& ciphertext,
                            const std::vector<quirvel::finder::Candidate>& candidates) {
  std::string json = "[";
  for (const quirvel::finder::Candidate& candidate : candidates) {
    if (json.back() == '}') json += ',';
    json += "{\"modul\":" + std::to_string(candidate.modul) +
            ",\"score\":" + std::to_string(candidate.score) +
            ",\"preview\":" + json_string(ciphertext.preview(candidate.modul)) + '}';
  }
  return json + ']';
}

void progress(std::size_t done, std::size_t total) {
  report_progress(static_cast<double>(done), static_cast<double>(total));
}

// The known word in `utf8`, none where it is empty; search::WordError for
// one that cannot be looked for.
std::optional<search::KnownWord> word_of(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  return search::known_word(utf8);
}

// Puts the `anzahl` best candidates into the answer as JSON: {"candidates":
// […] (json_candidates), "withWord": …, "notice": …}, those whose decoding
// holds the known word first, how many they are, and what is said where
// none holds it (else "").
Outcome list_candidates(std::string_view bytes, std::size_t anzahl,
                        const std::optional<search::KnownWord>& word) {
  search::Ciphertext ciphertext(bytes, quirvel::pipeline::Encoding::utf8);
  if (ciphertext.letter_count() == 0) return outcome::no_letters;
  if (!word) {
    answer = "{\"candidates\":" +
             json_candidates(ciphertext, search::knacken(ciphertext, anzahl, progress)) +
             ",\"withWord\":0,\"notice\":\"\"}";
    return outcome::found;
  }
  quirvel::finder::WordRanking ranking = search::knacken(ciphertext, anzahl, *word, progress);
  std::string notice = ranking.with_word == 0 ? search::no_decoding_with(*word, ranking) : "";
  answer = "{\"candidates\":" + json_candidates(ciphertext, ranking.candidates) +
           ",\"withWord\":" + std::to_string(ranking.with_word) +
           ",\"notice\":" + json_string(notice) + '}';
  return outcome::found;
}

const char* kind_name(const search::ReportedSlip& slip) {
  if (slip.unknown) return quirvel::page::slip_kind::unknown;
  switch (slip.kind) {
    case quirvel::repair::SlipKind::lost:
      return quirvel::page::slip_kind::lost;
    case quirvel::repair::SlipKind::added:
      return quirvel::page::slip_kind::added;
  }
  return "";
}

// Where the decoding shows an unknown character, and the digits it puts in
// doubt, for the page to mark them; nothing for a slip whose letter is known.
std::string json_unknown(const search::ReportedSlip& slip) {
  if (!slip.unknown) return {};
  std::string in_doubt;
  for (const quirvel::pipeline::TextPlace& place : slip.in_doubt) {
    if (!in_doubt.empty()) in_doubt += ',';
    in_doubt += "{\"line\":" + std::to_string(place.line) +
                ",\"column\":" + std::to_string(place.column) + '}';
  }
  return ",\"decodingLine\":" + std::to_string(slip.in_decoding.line) +
         ",\"decodingColumn\":" + std::to_string(slip.in_decoding.column) + ",\"inDoubt\":[" +
         in_doubt + ']';
}

// The report as JSON, for the page to show: {"notice": …, "wordNotice": …,
// "slips": [{"line": …, "column": …, "kind": …, "said": …}, …]}, the notice
// empty where the text was searched whole, the word's where no known word
// was given or the repair's decoding holds it; "said" is what quirvel-cli
// says of the slip (search::slip_line). An unknown character's slip also has
// its place in the decoding, "decodingLine" and "decodingColumn", and
// "inDoubt", the places there of the digits it puts in doubt
// ([{"line": …, "column": …}, …]).
std::string json_report(const search::SlipReport& report, const std::string& word_notice) {
  std::string json = "{\"notice\":" + json_string(report.notice) +
                     ",\"wordNotice\":" + json_string(word_notice) + ",\"slips\":[";
  for (const search::ReportedSlip& slip : report.slips) {
    if (json.back() == '}') json += ',';
    json += "{\"line\":" + std::to_string(slip.place.line) +
            ",\"column\":" + std::to_string(slip.place.column) +
            ",\"kind\":" + json_string(kind_name(slip)) +
            ",\"said\":" + json_string(search::slip_line(slip)) + json_unknown(slip) + '}';
  }
  return json + "]}";
}

// Puts the report of copying slips into the answer (none when no repair
// reads clearly better), and keeps the repaired text and its Modul. With a
// known word, a repair whose decoding holds it is preferred.
Outcome repair(std::string_view bytes, const std::optional<search::KnownWord>& word) {
  search::Ciphertext ciphertext(bytes, quirvel::pipeline::Encoding::utf8);
  if (ciphertext.letter_count() == 0) return outcome::no_letters;
  quirvel::repair::Repair found_repair;
  std::string word_notice;
  if (word) {
    search::WordRepair found = search::reparieren(ciphertext, std::nullopt, *word);
    found_repair = found.repair;
    if (!found.holds_word) word_notice = search::no_repair_with(*word);
  } else {
    found_repair = search::reparieren(ciphertext);
  }
  answer = json_report(search::report_slips(ciphertext, found_repair), word_notice);
  repaired = search::repaired_text(ciphertext, found_repair);
  repaired_modul = found_repair.modul;
  return outcome::found;
}

// Runs `search` and tells its outcome; the message of what failed goes into
// the answer.
template <typename Search>
Outcome outcome_of(Search search) {
  answer.clear();
  try {
    return search();
  } catch (const std::bad_alloc&) {
    answer.clear();
    return outcome::out_of_memory;
  } catch (const search::WordError& error) {
    answer = error.what();
    return outcome::refused_word;
  } catch (const std::exception& error) {
    answer = error.what();
    return outcome::failed;
  }
}

}  // namespace

// Searches the `size` bytes at `bytes` for the `anzahl` best Moduls, those
// whose decoding holds the known word of `word_size` bytes at `word` first
// (none where it is empty). The answer is the candidates as JSON
// (list_candidates) when they were found, the message of what failed, or why
// the word cannot be looked for (outcome::refused_word), when that failed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_knacken(const char* bytes, std::size_t size,
                                                            const char* word, std::size_t word_size,
                                                            std::size_t anzahl) {
  return outcome_of([&] {
    return list_candidates(std::string_view(bytes, size), anzahl,
                           word_of(std::string_view(word, word_size)));
  });
}

// Looks for copying slips in the `size` bytes at `bytes`, with the known
// word as quirvel_knacken takes it. The answer is the report as JSON
// (json_report) when the search ended, the message of what
// failed when it failed; quirvel_repaired() and quirvel_repaired_modul()
// give the repaired text and the Modul.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_reparieren(const char* bytes, std::size_t size,
                                                               const char* word,
                                                               std::size_t word_size) {
  repaired.clear();
  return outcome_of([&] {
    return repair(std::string_view(bytes, size), word_of(std::string_view(word, word_size)));
  });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_repaired() { return repaired.c_str(); }
extern "C" EMSCRIPTEN_KEEPALIVE int quirvel_repaired_modul() { return repaired_modul; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_answer() { return answer.c_str(); }
