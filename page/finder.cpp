// The Modul finder as the page's worker calls it (finder-worker.js): the road
// of `quirvel-cli knacken` (search/knacken.h), for a text of UTF-8 bytes in
// the module's memory. The answer is kept until the next search, for the
// worker to read as a C string.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "search/knacken.h"

namespace {

namespace search = quirvel::search;

// What a search ends with; the worker names them in the same order.
enum Outcome { found, no_letters, out_of_memory, failed };

std::string answer;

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

}  // namespace

// Searches the `size` bytes at `bytes` for the `anzahl` best Moduls. The
// answer is the listing when they were found, the message of what failed
// when that failed.
extern "C" EMSCRIPTEN_KEEPALIVE int quirvel_knacken(const char* bytes, std::size_t size,
                                                    std::size_t anzahl) {
  answer.clear();
  try {
    return list_candidates(std::string_view(bytes, size), anzahl);
  } catch (const std::bad_alloc&) {
    answer.clear();
    return out_of_memory;
  } catch (const std::exception& error) {
    answer = error.what();
    return failed;
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_answer() { return answer.c_str(); }
