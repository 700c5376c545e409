/*
 * Turns a repair, whose slips are numbered by letter, into places by line and column, German
 * sentences, corrected bytes and a decoding. The search itself is left to repair::reparieren; what
 * it returns must be passed on with the same Ciphertext, because the slips count that text's
 * letters. The report and repaired_text both go through edit_of, so the place named is the place
 * changed. report_slips gathers the facts, slip_line words one slip and slip_report joins the
 * lines, while write_repaired_decoding starts from repaired_text.
 */
#include "search/reparieren.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/grid.h"
#include "pipeline/letter_codes.h"
#include "pipeline/letter_places.h"
#include "repair/tuning.h"
#include "search/grouped_count.h"
#include "unicode/utf8.h"

namespace quirvel::search {
namespace {

// A lost letter can go on either side of the spaces or line breaks between two letters. With place
// 5 and ends_run_before it follows letter 4 directly, ahead of such a gap; otherwise it stands
// directly before letter 5, behind the gap.
pipeline::LetterEdit edit_of(const repair::Slip& slip) {
  using Kind = pipeline::LetterEdit::Kind;
  if (slip.kind == repair::SlipKind::added) return {Kind::remove, slip.place};
  // Place 0 has no letter before it to insert after, so it is handled by insert_before.
  if (slip.ends_run_before && slip.place > 0) {
    return {Kind::insert_after, slip.place - 1, slip.code};
  }
  return {Kind::insert_before, slip.place, slip.code};
}

std::string letter_in_quotes(char16_t letter) {
  return "»" + unicode::to_utf8(std::u16string(1, letter)) + "«";
}

std::string place_text(const pipeline::TextPlace& place) {
  return "Zeile " + std::to_string(place.line) + ", Spalte " + std::to_string(place.column);
}

std::string bounded_notice(const repair::Repair& found) {
  if (!found.bounded) return {};
  return "Der Text hat mehr als " + grouped_count(repair::searched_whole_up_to, '.') +
         " Buchstaben: gesucht wurde nur ein Abschreibfehler, " +
         (found.modul_chosen ? "mit dem besten Modul, " : "") + "und gelesen in Ausschnitten";
}

// The place is counted in the ciphertext as it was copied, before any edit. in_decoding and
// in_doubt keep their defaults here; report_slips fills them for unknown characters.
ReportedSlip reported(const Ciphertext& ciphertext, const repair::Slip& slip) {
  return {pipeline::place_of_edit(ciphertext.bytes(), ciphertext.encoding(), edit_of(slip)),
          slip.kind, alphabet[slip.code], slip.unknown};
}

std::string mark_in_quotes() { return "»" + std::string(1, unknown_mark) + "«"; }

// "Zeile 1, Spalte 3", "Zeile 1, Spalte 3 und Zeile 2, Spalte 5", "…, … und …".
std::string places_text(const std::vector<pipeline::TextPlace>& places) {
  std::string text;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i > 0) text += i + 1 == places.size() ? " und " : ", ";
    text += place_text(places[i]);
  }
  return text;
}

// Empty without doubtful digits, so slip_line can append it unconditionally; otherwise verb, noun
// and ending must agree in number with the places.
std::string in_doubt_text(const std::vector<pipeline::TextPlace>& in_doubt) {
  if (in_doubt.empty()) return {};
  bool one = in_doubt.size() == 1;
  return std::string("; da Ziffern sich nicht unterscheiden lassen, ") +
         (one ? "ist auch die Ziffer an " : "sind auch die Ziffern an ") + places_text(in_doubt) +
         (one ? " ungewiss und steht als " : " ungewiss und stehen als ") + mark_in_quotes();
}

}  // namespace

std::string slip_line(const ReportedSlip& slip) {
  std::string line = place_text(slip.place) + ": ";
  // Asked before the kind: an unknown character is a lost one too, and the next branch would name
  // slip.letter as if it had been read.
  if (slip.unknown) {
    line += "ein Zeichen fehlte, es lässt sich nicht erraten; in der Entschlüsselung steht dafür " +
            mark_in_quotes() + " (" + place_text(slip.in_decoding) + ")" +
            in_doubt_text(slip.in_doubt);
  } else if (slip.kind == repair::SlipKind::lost) {
    line += "ein Buchstabe fehlte, " + letter_in_quotes(slip.letter) + " eingesetzt";
  } else {
    line += letter_in_quotes(slip.letter) + " war zu viel, entfernt";
  }
  return line;
}

repair::Repair reparieren(const Ciphertext& ciphertext, std::optional<std::int32_t> modul) {
  return repair::reparieren(ciphertext.geheimtext(), modul);
}

SlipReport report_slips(const Ciphertext& ciphertext, const repair::Repair& found) {
  SlipReport report{bounded_notice(found), {}};
  std::vector<repair::UnknownCharacter> unknown = repair::unknown_in_decoding(found);
  // The decoding's letters stand where the repaired ciphertext's do.
  std::string repaired = unknown.empty() ? std::string() : repaired_text(ciphertext, found);
  // Nothing is removed: a remove edit serves to ask for the place of the letter itself.
  auto place_in_decoding = [&](std::size_t letter) {
    return pipeline::place_of_edit(repaired, ciphertext.encoding(),
                                   {pipeline::LetterEdit::Kind::remove, letter});
  };
  // `unknown` is taken to hold one entry per unknown slip, in the order of found.slips. With slips
  // known, unknown, unknown, the second slip takes entry 0 and the third entry 1.
  std::size_t next_unknown = 0;
  for (const repair::Slip& slip : found.slips) {
    ReportedSlip line = reported(ciphertext, slip);
    if (slip.unknown) {
      const repair::UnknownCharacter& character = unknown[next_unknown++];
      line.in_decoding = place_in_decoding(character.placeholder);
      for (std::size_t letter : character.in_doubt) {
        line.in_doubt.push_back(place_in_decoding(letter));
      }
    }
    report.slips.push_back(line);
  }
  return report;
}

std::string slip_report(const Ciphertext& ciphertext, const repair::Repair& found) {
  SlipReport report = report_slips(ciphertext, found);
  std::string text = report.notice.empty() ? "" : report.notice + '\n';
  // The notice is kept in front of this sentence too, since a bounded search that finds nothing
  // has not looked everywhere.
  if (report.slips.empty()) return text + "Kein Abschreibfehler gefunden.\n";
  for (const ReportedSlip& slip : report.slips) text += slip_line(slip) + '\n';
  return text;
}

std::string repaired_text(const Ciphertext& ciphertext, const repair::Repair& found) {
  std::vector<pipeline::LetterEdit> edits;
  // The edits are collected and applied in one call because each counts letters of the uncorrected
  // text; removing letter 10 by itself would turn letter 20 into letter 19 for the next edit.
  for (const repair::Slip& slip : found.slips) edits.push_back(edit_of(slip));
  return pipeline::with_edits(ciphertext.bytes(), ciphertext.encoding(), edits);
}

void write_repaired_decoding(const Ciphertext& ciphertext, const repair::Repair& found,
                             pipeline::ChunkedOutput& output) {
  std::string repaired = repaired_text(ciphertext, found);
  std::vector<std::size_t> unknown = repair::letters_not_read(found);
  if (unknown.empty()) {
    pipeline::write_transposed(repaired, ciphertext.encoding(), found.modul,
                               Direction::columns_to_rows, output, [] {});
    return;
  }
  // The placeholders the grid needs are marked in the whole decoding, which
  // is why it is held: a text with an unknown character is rare.
  std::string decoding;
  pipeline::ChunkedOutput whole([&](std::string_view chunk) { decoding += chunk; });
  pipeline::write_transposed(repaired, ciphertext.encoding(), found.modul,
                             Direction::columns_to_rows, whole, [] {});
  // Hands over what `whole` still holds; without it the end of the decoding could be missing when
  // the marks are set.
  whole.flush();
  output.append(
      pipeline::with_letters_marked(decoding, ciphertext.encoding(), unknown, unknown_mark));
}

}  // namespace quirvel::search
