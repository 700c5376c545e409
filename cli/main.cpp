// quirvel-cli: the cipher of Quirvel for files and pipes.
#include <clocale>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/io.h"
#include "cli/knacken_befehl.h"
#include "cli/text_codec.h"
#include "core/modul.h"
#include "core/transposition.h"

namespace quirvel::cli {
namespace {

// Like the window's error box, a message gets a full stop unless it ends in
// one or in a character that sorts before it.
void report(std::string_view message) {
  std::cerr << "quirvel-cli: " << message;
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') std::cerr << '.';
  std::cerr << '\n';
}

// Each Modul's text is written as soon as it is whole: holding up to 1000
// decodings of a large text until the end could exhaust the memory.
void decode_each(std::u16string_view text, ModulRange range, Encoding encoding) {
  for (std::int64_t modul = range.first; modul <= range.last; ++modul) {
    std::string block = "=== Modul " + std::to_string(modul) + " ===\n" +
                        encode(dekodieren(text, static_cast<std::int32_t>(modul)), encoding);
    if (!block.ends_with('\n')) block += '\n';
    write_output(block);
  }
}

void run(const Invocation& invocation) {
  std::u16string text = decode(read_input(invocation.datei), invocation.encoding);
  if (invocation.alle) {
    decode_each(text, *invocation.alle, invocation.encoding);
  } else if (invocation.command == Command::knacken) {
    write_output(knacken_ausgabe(text, invocation.anzahl, invocation.nur_text, invocation.encoding));
  } else if (invocation.command == Command::kodieren) {
    write_output(encode(kodieren(text, invocation.modul), invocation.encoding));
  } else {
    write_output(encode(dekodieren(text, invocation.modul), invocation.encoding));
  }
}

int run_command_line(const std::vector<std::string_view>& arguments) {
  try {
    Invocation invocation = parse_arguments(arguments);
    for (const std::string& notice : invocation.notices) report(notice);
    if (invocation.command == Command::help) {
      write_output(help_text);
    } else if (invocation.command == Command::version) {
      write_output(version_text);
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
  // A reader that goes away must show up as a write error, not end the program
  // silently.
  std::signal(SIGPIPE, SIG_IGN);
  // The system's reasons for failures in the user's language.
  std::setlocale(LC_MESSAGES, "");
  return quirvel::cli::run_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
}
