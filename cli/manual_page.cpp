/*
 * Builds the manual page from a roff source: two marker lines give way to a synopsis and an option
 * list made from the option tables, and then names in braces become numbers. The numbers come
 * last, so names in the inserted lists are filled in too. Option names and descriptions are
 * escaped before any roff request is put around them.
 */
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/documents.h"
#include "cli/options.h"
#include "cli/usage.h"
#include "pipeline/preview.h"
#include "pipeline/raster.h"
#include "repair/tuning.h"
#include "search/grouped_count.h"

namespace quirvel::cli {
namespace {

// Hyphens as roff's minus signs, so that a name copied from the page works.
std::string escaped(std::string_view text) {
  std::string roff;
  for (char c : text) {
    if (c == '-') {
      roff += "\\-";
    } else if (c == '\\') {
      roff += "\\e";
    } else {
      roff += c;
    }
  }
  return roff;
}

// *word* in bold, each sentence on a line of its own, as roff wants them.
std::string paragraph(std::string_view text) {
  // Escaping comes first, since it would turn the backslashes of the font changes below into
  // printed ones. "*-m* x" ends as "\fB\-m\fR x".
  std::string roff = escaped(text);
  bool bold = false;
  // Each pass removes the star it found, so the next search can start at the front again. Stars
  // must come in pairs, or the rest stays bold.
  for (std::size_t at; (at = roff.find('*')) != std::string::npos; bold = !bold) {
    roff.replace(at, 1, bold ? "\\fR" : "\\fB");
  }
  for (std::size_t at = 0; (at = roff.find(". ", at)) != std::string::npos;) {
    roff.replace(at + 1, 1, "\n");
  }
  return roff + "\n";
}

std::string choices() {
  std::string roff;
  for (const EncodingWord& word : encodings) {
    // The spaces make each name and bar a separate argument of .BR, which sets them in turn bold
    // and roman and joins them without the spaces.
    roff += (roff.empty() ? "" : " | ") + escaped(word.name);
  }
  return roff;
}

std::string synopsis_part(const UsagePart& part) {
  const Option& option = *part.option;
  std::string name = escaped(option.name);
  // The space before the bracket makes it an argument of its own, in the other font: an optional
  // -n prints as "[-n ANZAHL]".
  std::string close = part.required ? "" : " ]";
  std::string roff = (part.required ? ".B " : ".RB [ ") + name;
  if (option.value == Value::none) return roff + close + "\n";
  roff += "\n";
  if (option.value == Value::encoding) return roff + ".BR " + choices() + close + "\n";
  return roff + ".IR " + escaped(option.value_name) + close + "\n";
}

std::string synopsis() {
  std::string roff;
  for (const UsageLine& line : usage_lines()) {
    if (!roff.empty()) roff += ".br\n";
    roff += ".B quirvel-cli " + escaped(line.command) + "\n";
    for (const UsagePart& part : line.parts) roff += synopsis_part(part);
    if (line.takes_datei) roff += ".RI [ " + std::string(datei_name) + " ]\n";
  }
  return roff;
}

std::string option_tag(const Option& option) {
  std::string name = escaped(option.name);
  switch (option.value) {
    case Value::none:
      return ".B " + name;
    case Value::named:
      // The macro joins its arguments without a gap, so the space before the value is quoted into
      // the second one.
      return ".BI " + name + " \" " + escaped(option.value_name) + "\"";
    case Value::encoding:
      break;
  }
  return ".BR " + name + " \" " + escaped(value_shown(option)) + "\"";
}

std::string option_list() {
  std::string roff;
  for (const Option& option : options) {
    roff += ".TP\n" + option_tag(option) + "\n" + paragraph(described(option, option.manual));
  }
  for (const ProgramOption& option : program_options) {
    roff += ".TP\n";
    if (option.short_name.empty()) {
      roff += ".B " + escaped(option.name) + "\n";
    } else {
      roff += ".BR " + escaped(option.short_name) + " \", \" " + escaped(option.name) + "\n";
    }
    roff += paragraph(option.manual);
  }
  return roff;
}

void replace_line(std::string& page, std::string_view marker, const std::string& lines) {
  // The marker's newline is matched and replaced with it, so the inserted lines must bring their
  // own final newline.
  std::size_t at = page.find(std::string(marker) + "\n");
  if (at == std::string::npos) {
    throw std::invalid_argument("The manual page lacks the line " + std::string(marker));
  }
  page.replace(at, marker.size() + 1, lines);
}

void replace_all(std::string& page, std::string_view name, const std::string& value) {
  // Every search starts at the front, so a value that contained its own name would loop forever.
  for (std::size_t at; (at = page.find(name)) != std::string::npos;) {
    page.replace(at, name.size(), value);
  }
}

}  // namespace

std::string manual_page(std::string_view source) {
  std::string page(source);
  replace_line(page, manual_synopsis_marker, synopsis());
  replace_line(page, manual_options_marker, option_list());
  // The grid's bounds as raster's refusal writes them.
  replace_all(page, "{most_raster_columns}", std::to_string(pipeline::most_raster_columns));
  replace_all(page, "{most_raster_rows}", std::to_string(pipeline::most_raster_rows));
  replace_all(page, "{preview_characters}",
              search::grouped_count(pipeline::preview_characters, ','));
  replace_all(page, "{searched_whole_up_to}",
              search::grouped_count(repair::searched_whole_up_to, ','));
  return page;
}

}  // namespace quirvel::cli
