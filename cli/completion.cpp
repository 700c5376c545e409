/*
 * Builds the bash completion script as one string: fixed pieces of shell code with lists and case
 * branches between them, made from the tables of cli/options.h. The words end up inside single
 * quotes and are split at blanks by compgen, so a name in the tables must contain neither.
 */
#include <string>
#include <string_view>

#include "cli/documents.h"
#include "cli/options.h"

namespace quirvel::cli {
namespace {

// Each name brings its own blank, which also separates the last one from --help.
std::string words_of(Command command) {
  std::string words;
  for (const Option& option : options) {
    if (option.taken_by(command)) words += std::string(option.name) + " ";
  }
  return words + "--help";
}

std::string first_words() {
  std::string words;
  for (const CommandWord& word : commands) words += std::string(word.name) + " ";
  for (const ProgramOption& option : program_options) words += std::string(option.name) + " ";
  // Drops the blank after the last word; this needs at least one entry in the tables.
  words.pop_back();
  return words;
}

std::string encoding_words() {
  std::string words;
  for (const EncodingWord& word : encodings)
    words += (words.empty() ? "" : " ") + std::string(word.name);
  return words;
}

// One branch for each option that takes an encoding. It compares the word before the cursor and
// offers the names that begin with what is typed.
std::string encoding_cases() {
  std::string cases;
  for (const Option& option : options) {
    if (option.value != Value::encoding) continue;
    cases += "    " + std::string(option.name) + ")\n      mapfile -t COMPREPLY < <(compgen -W '" +
             encoding_words() + "' -- \"$cur\")\n      return ;;\n";
  }
  return cases;
}

// The options whose value has no names to offer, as a case pattern.
std::string named_values() {
  std::string pattern;
  for (const Option& option : options) {
    // The names are joined with " | " as alternatives of one branch. At least one option must
    // match, as bash accepts no empty pattern.
    if (option.value == Value::named)
      pattern += (pattern.empty() ? "" : " | ") + std::string(option.name);
  }
  return pattern;
}

std::string command_cases() {
  std::string cases;
  for (const CommandWord& word : commands) {
    // Sets the shell variable `options`, which the end of the script offers once a dash is typed.
    cases += "    " + std::string(word.name) + ") options='" + words_of(word.command) + "' ;;\n";
  }
  return cases;
}

}  // namespace

// `_init_completion -s` splits "--encoding=x" into prev and cur, so the branches on $prev serve
// both spellings. They must precede the test of $split, which would otherwise return without
// offering encodings.
std::string bash_completion() {
  return R"(# bash completion for quirvel-cli, written by the build from cli/options.h:
# its commands, each command's options, the encodings after --encoding, and
# file names for DATEI.
_quirvel_cli() {
  local cur prev words cword split
  _init_completion -s || return

  if ((cword == 1)); then
    mapfile -t COMPREPLY < <(compgen -W ')" +
         first_words() + R"(' -- "$cur")
    return
  fi

  case $prev in
)" + encoding_cases() +
         "    " + named_values() +
         R"()
      return ;;
  esac
  # --encoding=, --alle= and the like wait for a value that has no names.
  $split && return

  local word
  for word in "${words[@]:2:cword-2}"; do
    [[ $word == -- ]] && { _filedir; return; }
  done

  local options
  case ${words[1]} in
)" + command_cases() +
         R"(    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    _filedir
  fi
}
complete -F _quirvel_cli quirvel-cli
)";
}

}  // namespace quirvel::cli
