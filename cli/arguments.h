// The command line of quirvel-cli.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "core/modul.h"
#include "pipeline/text_codec.h"
#include "search/known_word.h"

namespace quirvel::cli {

// A command line that asks for nothing the program can do. what() is the
// message the user reads.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Moduls of `dekodieren --alle`, both ends included.
struct ModulRange {
  std::int32_t first;
  std::int32_t last;
};

struct Invocation {
  Command command = Command::help;
  std::int32_t modul = smallest_modul;
  bool modul_given = false;  // reparieren finds the Modul without one
  std::optional<ModulRange> alle;
  // knacken: how many candidates to list
  std::size_t anzahl = static_cast<std::size_t>(option_named(OptionName::anzahl).fallback);
  bool text = false;                      // knacken --text: only the best decoding
  std::optional<search::KnownWord> wort;  // knacken, reparieren: decodings with it first
  pipeline::Encoding encoding = encodings[0].encoding;
  std::optional<std::string> datei;  // standard input when absent
  std::vector<std::string> notices;  // for standard error: how a value was adjusted
};

// Reads the arguments that follow the program's name. Throws UsageError, or
// ConversionError for a Modul that is no integer.
Invocation parse_arguments(const std::vector<std::string_view>& arguments);

extern const std::string_view version_text;

}  // namespace quirvel::cli
