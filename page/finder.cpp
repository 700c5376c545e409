// The Modul finder as the page's worker calls it (finder-worker.js): the
// roads of `quirvel-cli knacken` (search/knacken.h) and `quirvel-cli
// reparieren` (search/reparieren.h), for a text of UTF-8 bytes in the
// module's memory. The answer is kept until the next search, for the worker
// to read as a C string.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "search/knacken.h"
#include "search/reparieren.h"

namespace {

namespace search = quirvel::search;

// What a search ends with; the worker names them in the same order.
enum Outcome { found, no_letters, out_of_memory, failed };

std::string answer;
// Of a repair: the repaired ciphertext and its Modul.
std::string repaired;
std::int32_t repaired_modul = 0;

// Hands the finder's progress to the worker, which passed onProgress to the module.
EM_JS(void, report_progress, (double done, double total), { Module["onProgress"](done, total); });

// Puts the `anzahl` best candidates into the answer as `quirvel-cli knacken`
// lists them: a line each, the Modul, a tab, the score, a tab, and the start
// of the decoding.
Outcome list_candidates(std::string_view bytes, std::size_t anzahl) {
  search::Ciphertext ciphertext(bytes, quirvel::pipeline::Encoding::utf8);
  if (ciphertext.letter_count() == 0) return no_letters;
  answer = search::listing(
      ciphertext, search::knacken(ciphertext, anzahl, [](std::size_t done, std::size_t total) {
        report_progress(static_cast<double>(done), static_cast<double>(total));
      }));
  return found;
}

// Puts the lines that name the copying slips into the answer (none when
// no repair reads clearly better), as `quirvel-cli reparieren` writes them
// to standard error, and keeps the repaired text and its Modul.
Outcome repair(std::string_view bytes) {
  search::Ciphertext ciphertext(bytes, quirvel::pipeline::Encoding::utf8);
  if (ciphertext.letter_count() == 0) return no_letters;
  quirvel::repair::Repair found_repair = search::reparieren(ciphertext);
  if (!found_repair.slips.empty()) answer = search::slip_report(ciphertext, found_repair);
  repaired = search::repaired_text(ciphertext, found_repair);
  repaired_modul = found_repair.modul;
  return found;
}

// Runs `search` and tells its outcome; the message of what failed goes into
// the answer.
template <typename Search>
int outcome_of(Search search) {
  answer.clear();
  try {
    return search();
  } catch (const std::bad_alloc&) {
    answer.clear();
    return out_of_memory;
  } catch (const std::exception& error) {
    answer = error.what();
    return failed;
  }
}

}  // namespace

// Searches the `size` bytes at `bytes` for the `anzahl` best Moduls. The
// answer is the listing when they were found, the message of what failed
// when that failed.
extern "C" EMSCRIPTEN_KEEPALIVE int quirvel_knacken(const char* bytes, std::size_t size,
                                                    std::size_t anzahl) {
  return outcome_of([&] { return list_candidates(std::string_view(bytes, size), anzahl); });
}

// Looks for copying slips in the `size` bytes at `bytes`. The answer is the
// lines naming them, empty when there are none; quirvel_repaired() and
// quirvel_repaired_modul() give the repaired text and the Modul.
extern "C" EMSCRIPTEN_KEEPALIVE int quirvel_reparieren(const char* bytes, std::size_t size) {
  repaired.clear();
  return outcome_of([&] { return repair(std::string_view(bytes, size)); });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_repaired() { return repaired.c_str(); }
extern "C" EMSCRIPTEN_KEEPALIVE int quirvel_repaired_modul() { return repaired_modul; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_answer() { return answer.c_str(); }
