// The Modul finder as the page's worker calls it (finder-worker.js): the
// roads of `quirvel-cli knacken` (search/knacken.h) and `quirvel-cli
// reparieren` (search/reparieren.h), for a text of UTF-8 bytes in the
// module's memory. The answer is kept until the next search, for the worker
// to read as a C string; each entry tells its outcome by its name in
// page/outcomes.h.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "page/json.h"
#include "page/outcomes.h"
#include "search/knacken.h"
#include "search/reparieren.h"
#include "unicode/utf8.h"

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

// Puts the `anzahl` best candidates into the answer as JSON.
Outcome list_candidates(std::string_view bytes, std::size_t anzahl) {
  search::Ciphertext ciphertext(bytes, quirvel::pipeline::Encoding::utf8);
  if (ciphertext.letter_count() == 0) return outcome::no_letters;
  answer = json_candidates(
      ciphertext, search::knacken(ciphertext, anzahl, [](std::size_t done, std::size_t total) {
        report_progress(static_cast<double>(done), static_cast<double>(total));
      }));
  return outcome::found;
}

const char* kind_name(quirvel::repair::SlipKind kind) {
  switch (kind) {
    case quirvel::repair::SlipKind::lost:
      return quirvel::page::slip_kind::lost;
    case quirvel::repair::SlipKind::added:
      return quirvel::page::slip_kind::added;
  }
  return "";
}

// The report as JSON, for the page to word: {"notice": …, "slips": [{"line":
// …, "column": …, "kind": …, "letter": …}, …]}, the notice empty where the
// text was searched whole.
std::string json_report(const search::SlipReport& report) {
  std::string json = "{\"notice\":" + json_string(report.notice) + ",\"slips\":[";
  for (const search::ReportedSlip& slip : report.slips) {
    if (json.back() == '}') json += ',';
    json += "{\"line\":" + std::to_string(slip.place.line) +
            ",\"column\":" + std::to_string(slip.place.column) +
            ",\"kind\":" + json_string(kind_name(slip.kind)) +
            ",\"letter\":" + json_string(unicode::to_utf8(std::u16string(1, slip.letter))) + '}';
  }
  return json + "]}";
}

// Puts the report of copying slips into the answer (none when no repair
// reads clearly better), and keeps the repaired text and its Modul.
Outcome repair(std::string_view bytes) {
  search::Ciphertext ciphertext(bytes, quirvel::pipeline::Encoding::utf8);
  if (ciphertext.letter_count() == 0) return outcome::no_letters;
  quirvel::repair::Repair found_repair = search::reparieren(ciphertext);
  answer = json_report(search::report_slips(ciphertext, found_repair));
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
  } catch (const std::exception& error) {
    answer = error.what();
    return outcome::failed;
  }
}

}  // namespace

// Searches the `size` bytes at `bytes` for the `anzahl` best Moduls. The
// answer is the candidates as JSON (json_candidates) when they were found,
// the message of what failed when that failed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_knacken(const char* bytes, std::size_t size,
                                                            std::size_t anzahl) {
  return outcome_of([&] { return list_candidates(std::string_view(bytes, size), anzahl); });
}

// Looks for copying slips in the `size` bytes at `bytes`. The answer is the
// report as JSON (json_report) when the search ended, the message of what
// failed when it failed; quirvel_repaired() and quirvel_repaired_modul()
// give the repaired text and the Modul.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_reparieren(const char* bytes,
                                                               std::size_t size) {
  repaired.clear();
  return outcome_of([&] { return repair(std::string_view(bytes, size)); });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_repaired() { return repaired.c_str(); }
extern "C" EMSCRIPTEN_KEEPALIVE int quirvel_repaired_modul() { return repaired_modul; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_answer() { return answer.c_str(); }
