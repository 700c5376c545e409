// `reparieren` from a ciphertext's bytes to its answers, the road that
// quirvel-cli and the page take: the repair of copying slips, one German
// line per slip naming where it is and what was done, the repaired
// ciphertext and its decoding.
//
//   search::Ciphertext ciphertext(bytes, encoding);
//   repair::Repair found = search::reparieren(ciphertext);
//   std::string report = search::slip_report(ciphertext, found);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/chunked_output.h"
#include "pipeline/letter_places.h"
#include "repair/reparieren.h"
#include "search/ciphertext.h"

namespace quirvel::search {

// repair::reparieren with the compiled-in language model: with `modul`, or
// with the Moduls that knacken names.
repair::Repair reparieren(const Ciphertext& ciphertext,
                          std::optional<std::int32_t> modul = std::nullopt);

// What the decoding shows for a lost character that the language cannot
// tell (repair::Slip::unknown): no reader takes it for a digit or a letter.
inline constexpr char unknown_mark = '?';

// A slip as a report names it: where it stands in the ciphertext, as an
// editor counts lines and columns (from 1), what happened and the letter put
// back or removed; for a lost character that the language cannot tell, no
// letter, but where the decoding shows unknown_mark for it, and where it
// shows unknown_mark for the digits that the character puts in doubt
// (repair::UnknownCharacter).
struct ReportedSlip {
  pipeline::TextPlace place;
  repair::SlipKind kind;
  char16_t letter;
  bool unknown = false;
  pipeline::TextPlace in_decoding{};
  std::vector<pipeline::TextPlace> in_doubt{};

  friend bool operator==(const ReportedSlip&, const ReportedSlip&) = default;
};

// What a repair found, for its readers to word: the notice that a long text
// was searched only in a bounded set of places (empty where it was searched
// whole), and the slips in text order.
struct SlipReport {
  std::string notice;
  std::vector<ReportedSlip> slips;
};

SlipReport report_slips(const Ciphertext& ciphertext, const repair::Repair& repair);

// What is said of one slip, where it stands in the ciphertext as an editor
// counts lines and columns: "Zeile 3, Spalte 17: ein Buchstabe fehlte, »n«
// eingesetzt", "Zeile 5, Spalte 2: »e« war zu viel, entfernt", and for an
// unknown character where the decoding shows unknown_mark for it: "Zeile 1,
// Spalte 40: ein Zeichen fehlte, es lässt sich nicht erraten; in der
// Entschlüsselung steht dafür »?« (Zeile 1, Spalte 30)", which goes on
// where it puts digits in doubt: "; da Ziffern sich nicht unterscheiden
// lassen, ist auch die Ziffer an Zeile 1, Spalte 23 ungewiss und steht als
// »?«" (or "sind auch die Ziffern an … und … ungewiss und stehen als »?«").
// The page says it in its status as quirvel-cli does.
std::string slip_line(const ReportedSlip& slip);

// The report as quirvel-cli writes it: a slip_line per slip, each ending in
// a line break; "Kein Abschreibfehler gefunden." without one. A repair of a
// long text that searched only a bounded set of places says so first (and
// that it chose the Modul, where none was given), the notice as its first
// line.
std::string slip_report(const Ciphertext& ciphertext, const repair::Repair& repair);

// The ciphertext's bytes with the repair's slips undone.
std::string repaired_text(const Ciphertext& ciphertext, const repair::Repair& repair);

// Writes the decoding of the repaired ciphertext, as `quirvel-cli
// dekodieren` writes it with the repair's Modul, with unknown_mark in place
// of each unknown lost character and of each digit it puts in doubt.
void write_repaired_decoding(const Ciphertext& ciphertext, const repair::Repair& repair,
                             pipeline::ChunkedOutput& output);

}  // namespace quirvel::search
