// The grid of the page's section "Raster": the Modul read from the text of
// the window's Modul field as the window reads it, and the grid of
// `quirvel-cli raster` for a text of UTF-8 bytes in the module's memory. The
// answer is kept until the next call, for the page to read as a C string;
// the entry tells its outcome by its name in page/outcomes.h.
#include "pipeline/raster.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "core/modul.h"
#include "page/json.h"
#include "page/outcomes.h"

namespace {

namespace pipeline = quirvel::pipeline;
namespace outcome = quirvel::page::outcome;

using Outcome = const char*;

std::string answer;

// Puts the grid into the answer as JSON: {"modul": …, "rows": [the letters
// of each row, …]}.
Outcome draw(std::u16string_view feldtext, std::string_view bytes) {
  std::int32_t modul = quirvel::modul_lesen(feldtext).modul;
  pipeline::Raster grid = pipeline::raster(bytes, pipeline::Encoding::utf8, modul);
  if (grid.columns == 0) return outcome::no_letters;
  answer = "{\"modul\":" + std::to_string(modul) + ",\"rows\":[";
  for (const std::string& row : grid.rows) {
    if (answer.back() == '"') answer += ',';
    answer += quirvel::page::json_string(row);
  }
  answer += "]}";
  return outcome::shown;
}

}  // namespace

// The grid of the `size` bytes at `bytes` with the Modul that the field text
// of `length` UTF-16 units at `feldtext` gives. The answer is the grid when
// it is shown (draw), the message of what failed otherwise.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_raster(const char16_t* feldtext,
                                                           std::size_t length, const char* bytes,
                                                           std::size_t size) {
  answer.clear();
  try {
    return draw(std::u16string_view(feldtext, length), std::string_view(bytes, size));
  } catch (const quirvel::ConversionError& error) {
    answer = error.what();
    return outcome::no_integer;
  } catch (const pipeline::RasterTooLarge& error) {
    answer = error.what();
    return outcome::too_large;
  } catch (const std::bad_alloc&) {
    answer.clear();
    return outcome::out_of_memory;
  } catch (const std::exception& error) {
    answer = error.what();
    return outcome::failed;
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quirvel_raster_answer() { return answer.c_str(); }
