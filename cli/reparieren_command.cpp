/*
 * Repairs a ciphertext's copying slips, reports them on standard error and then writes the
 * decoding to the output. The report and the decoding take the same Repair, found with or without
 * a known word.
 */
#include "cli/reparieren_command.h"

#include "search/known_word.h"
#include "search/reparieren.h"

namespace quirvel::cli {
namespace {

repair::Repair repair_with_word(const search::Ciphertext& ciphertext,
                                std::optional<std::int32_t> modul, const search::KnownWord& wort) {
  search::WordRepair found = search::reparieren(ciphertext, modul, wort);
  // The repair found is used even when its decoding lacks the word; the message ends in a colon
  // because the slip report follows it.
  if (!found.holds_word) {
    platform::write_error(search::no_repair_with(wort) + "; die Reparatur ohne das Wort:\n");
  }
  return found.repair;
}

}  // namespace

void reparieren_output(platform::Input& input, pipeline::Encoding encoding,
                       std::optional<std::int32_t> modul,
                       const std::optional<search::KnownWord>& wort,
                       pipeline::ChunkedOutput& output) {
  search::Ciphertext ciphertext(input.bytes(), encoding);
  input.release();
  repair::Repair repair =
      wort ? repair_with_word(ciphertext, modul, *wort) : search::reparieren(ciphertext, modul);
  platform::write_error(search::slip_report(ciphertext, repair));
  search::write_repaired_decoding(ciphertext, repair, output);
}

}  // namespace quirvel::cli
