/*
 * Builds the exceptions for input and output failures, with German messages. Each function returns
 * its exception rather than throwing it, so the caller must write the throw. The two private
 * helpers supply the opening words of the messages about input.
 */
#include "cli/failures.h"

namespace quirvel::cli {
namespace {

std::string named_file(std::string_view datei) { return "Die Datei »" + std::string(datei) + "«"; }

// Both results can open a sentence as its singular subject, so callers append the verb directly.
std::string source_of(const std::optional<std::string>& datei) {
  return datei ? named_file(*datei) : "Die Standardeingabe";
}

}  // namespace

std::runtime_error cannot_open(std::string_view datei, std::string_view reason) {
  return std::runtime_error(named_file(datei) + " lässt sich nicht öffnen: " + std::string(reason));
}

std::runtime_error cannot_read(const std::optional<std::string>& datei, std::string_view reason) {
  return std::runtime_error(source_of(datei) + " lässt sich nicht lesen: " + std::string(reason));
}

std::runtime_error cannot_write(std::string_view reason) {
  return std::runtime_error("Die Ausgabe lässt sich nicht schreiben: " + std::string(reason));
}

std::runtime_error changed_while_read(const std::optional<std::string>& datei) {
  return std::runtime_error(source_of(datei) + " hat sich beim Lesen geändert");
}

}  // namespace quirvel::cli
