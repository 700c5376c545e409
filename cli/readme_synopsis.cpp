#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/documents.h"
#include "cli/options.h"
#include "cli/usage.h"

namespace quirvel::cli {
namespace {

// *word* as code.
std::string markdown(std::string text) {
  for (std::size_t at; (at = text.find('*')) != std::string::npos;) text[at] = '`';
  return text;
}

std::string block() {
  std::string text = "```\n";
  for (const UsageLine& line : usage_lines()) text += synopsis_text(line) + "\n";
  text += "```\n\n";
  for (const Option& option : options) {
    std::string tag(option.name);
    if (option.takes_value()) tag += " " + value_shown(option);
    text += wrapped("- `" + tag + "`: " + markdown(described(option, option.manual)), 78, 2) + "\n";
  }
  return text;
}

}  // namespace

std::string readme_with_synopsis(std::string_view readme) {
  std::size_t begin = readme.find(std::string(readme_begin_marker) + "\n");
  std::size_t end = readme.find(readme_end_marker);
  if (begin == std::string_view::npos || end == std::string_view::npos || end < begin) {
    throw std::invalid_argument("The README lacks the lines " + std::string(readme_begin_marker) +
                                " and " + std::string(readme_end_marker));
  }
  begin += readme_begin_marker.size() + 1;
  return std::string(readme.substr(0, begin)) + block() + std::string(readme.substr(end));
}

}  // namespace quirvel::cli
