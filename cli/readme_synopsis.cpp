/*
 * Replaces whatever stands between two marker lines of the README with a fenced block built from
 * usage_lines(), leaving the markers and the rest as they were.
 */
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/documents.h"
#include "cli/options.h"
#include "cli/usage.h"

namespace quirvel::cli {
namespace {

std::string block() {
  std::string text = "```\n";
  for (const UsageLine& line : usage_lines()) text += synopsis_text(line) + "\n";
  return text + "```\n";
}

}  // namespace

std::string readme_with_synopsis(std::string_view readme) {
  std::size_t begin = readme.find(std::string(readme_begin_marker) + "\n");
  std::size_t end = readme.find(readme_end_marker);
  // An end marker whose first occurrence lies above the begin marker is refused like a missing
  // one.
  if (begin == std::string_view::npos || end == std::string_view::npos || end < begin) {
    throw std::invalid_argument("The README lacks the lines " + std::string(readme_begin_marker) +
                                " and " + std::string(readme_end_marker));
  }
  begin += readme_begin_marker.size() + 1;
  return std::string(readme.substr(0, begin)) + block() + std::string(readme.substr(end));
}

}  // namespace quirvel::cli
