// quirvel-cli: the cipher of Quirvel for files and pipes.
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/help.h"
#include "cli/knacken_command.h"
#include "cli/platform.h"
#include "cli/reparieren_command.h"
#include "core/grid.h"
#include "core/modul.h"
#include "pipeline/chunked_output.h"
#include "pipeline/letter_codes.h"
#include "pipeline/raster.h"
#include "search/alle.h"
#include "unicode/message.h"

namespace quirvel::cli {
namespace {

// A message ends as it does in the window's error box.
void report(std::string_view message) {
  std::string line = "quirvel-cli: " + std::string(message);
  if (unicode::needs_full_stop(message)) line += '.';
  line += '\n';
  platform::write_error(line);
}

void run_on(platform::Input& input, const Invocation& invocation, pipeline::ChunkedOutput& output) {
  if (invocation.command == Command::raster) {
    std::string raster =
        pipeline::raster_text(input.bytes(), invocation.encoding, invocation.modul);
    if (raster.empty()) report("Der Text enthält keine Buchstaben; das Raster ist leer");
    output.append(raster);
  } else if (invocation.alle) {
    search::write_each_decoding(input.bytes(), invocation.encoding, invocation.alle->first,
                                invocation.alle->last, output, [&input] { input.release(); });
  } else if (invocation.command == Command::knacken) {
    knacken_output(input, invocation.encoding, invocation.anzahl, invocation.text, invocation.wort,
                   output);
  } else if (invocation.command == Command::reparieren) {
    std::optional<std::int32_t> modul;
    if (invocation.modul_given) modul = invocation.modul;
    reparieren_output(input, invocation.encoding, modul, invocation.wort, output);
  } else {
    Direction direction = invocation.command == Command::kodieren ? Direction::rows_to_columns
                                                                  : Direction::columns_to_rows;
    // The text's pages are handed back once they are checked, so that at
    // most the text and two copies of its letters are held at once, not all
    // three.
    pipeline::write_transposed(input.bytes(), invocation.encoding, invocation.modul, direction,
                               output, [&input] { input.release(); });
  }
  output.flush();
}

// Nothing is written before the whole input is read and checked, so a text
// that cannot be read or decoded leaves standard output empty. Every chunk is
// written only while the input is still as it was opened: bytes that another
// program took away are never written, and whatever they made fail (a
// truncated UTF-8 sequence, say) is reported as the change it is.
void run(const Invocation& invocation) {
  std::unique_ptr<platform::Input> input = platform::open_input(invocation.datei);
  pipeline::ChunkedOutput output([&input](std::string_view chunk) {
    input->check_unchanged();
    platform::write_output(chunk);
  });
  try {
    run_on(*input, invocation, output);
  } catch (...) {
    input->check_unchanged();
    throw;
  }
}

int run_command_line(const std::vector<std::string_view>& arguments) {
  try {
    Invocation invocation = parse_arguments(arguments);
    for (const std::string& notice : invocation.notices) report(notice);
    if (invocation.command == Command::help) {
      platform::write_output(help_text());
    } else if (invocation.command == Command::version) {
      platform::write_output(version_text);
    } else {
      run(invocation);
    }
    return 0;
  } catch (const UsageError& error) {
    report(error.what());
    return 2;
  } catch (const ConversionError& error) {
    report(error.what());
    return 2;
  } catch (const std::bad_alloc&) {
    report("Der Arbeitsspeicher reicht für diesen Text nicht aus");
    return 1;
  } catch (const std::exception& error) {
    report(error.what());
    return 1;
  }
}

}  // namespace
}  // namespace quirvel::cli

int main(int argc, char** argv) {
  std::vector<std::string> arguments = quirvel::cli::platform::start(argc, argv);
  return quirvel::cli::run_command_line(
      std::vector<std::string_view>(arguments.begin(), arguments.end()));
}
