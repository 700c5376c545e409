/*
 * Assembles the text of --help from generated and fixed parts. The synopsis and the option list
 * are built on each call from the tables that usage_lines(), options and program_options provide,
 * and the raster paragraph takes its limits from the pipeline's constants. The other parts are
 * literals, joined in a fixed order. The blank lines between parts come from the newlines at their
 * edges, so a part cannot be moved or trimmed without checking its neighbours.
 */
#include "cli/help.h"

#include <string_view>

#include "cli/options.h"
#include "cli/usage.h"
#include "pipeline/raster.h"

namespace quirvel::cli {
namespace {

// An option's description starts in this column, after its name and value,
// or under them when they are wider; no line is longer than `line_width`.
constexpr std::size_t description_column = 18;
constexpr std::size_t line_width = 78;

// Lays out one entry. At least two spaces must separate the tag from its description: a tag of 14
// characters makes a line of 16 and still fits before column 18, while one of 15 puts the
// description on the next line. Lengths are counted in bytes, so the columns line up only for
// ASCII tags.
std::string option_line(const std::string& tag, std::string_view description) {
  std::string line = "  " + tag;
  if (line.size() + 2 > description_column) {
    line += "\n";
    // The size already includes the tag and the newline, so adding the column to it appends
    // exactly 18 spaces to the new line.
    line.resize(line.size() + description_column, ' ');
  } else {
    line.resize(description_column, ' ');
  }
  // The first line is already padded to the column here, and wrapped() is given the same column
  // for the description.
  return line + wrapped(description, line_width, description_column) + "\n";
}

// Usage lines are indented by two spaces but not wrapped here, so line_width does not hold them.
std::string synopsis() {
  std::string text = "Aufruf:\n";
  for (const UsageLine& line : usage_lines()) text += "  " + synopsis_text(line) + "\n";
  return text;
}

// Entries appear in table order, first the options from `options`, then those from
// `program_options`, which show no value.
std::string option_list() {
  std::string text = "Optionen:\n";
  for (const Option& option : options) {
    std::string tag(option.name);
    if (option.takes_value()) {
      tag += ' ';
      tag += value_shown(option);
    }
    text += option_line(tag, described(option, option.hilfe));
  }
  for (const ProgramOption& option : program_options) {
    std::string tag(option.name);
    // The short form goes first: a short name -x with the name --xyz would give "-x, --xyz".
    if (!option.short_name.empty()) tag = std::string(option.short_name) + ", " + tag;
    text += option_line(tag, option.hilfe);
  }
  return text;
}

// The newline right after the opening parenthesis is part of the text and leaves a blank line
// after the synopsis. The literal is printed as it stands, so its lines must be broken by hand.
constexpr std::string_view about = R"(
Kodiert oder dekodiert einen Text mit der Spaltentransposition von Quirvel.
Gelesen wird DATEI, ohne DATEI (oder mit -) die Standardeingabe; das Ergebnis
geht Byte für Byte auf die Standardausgabe, ohne angehängten Zeilenumbruch.
Nur die Ziffern, A-Z, a-z, ÄÖÜäöü und ß wechseln ihren Platz; alle anderen
Zeichen bleiben, wo sie stehen.

)";

constexpr std::string_view commands_explained = R"(
knacken sucht den unbekannten Modul eines Geheimtexts: Es bewertet jeden
Modul, der eine eigene Entschlüsselung ergibt, danach, wie sehr sie sich wie
Deutsch oder Englisch liest, und zeigt die besten, den besten zuerst, je eine
Zeile: Modul, Tabulator, Wertung von 0 (Buchstabensalat) bis 100 (liest sich
wie gewöhnlicher Text), Tabulator, Anfang der Entschlüsselung.

reparieren sucht in einem abgeschriebenen Geheimtext bis zu zwei Stellen, an
denen ein Buchstabe fehlt oder einer zu viel ist, und gibt die Entschlüsselung
des reparierten Texts aus, wie dekodieren sie schreibt; ein fehlender
Buchstabe wird durch den wahrscheinlichsten ersetzt. Ohne -m findet es den
Modul wie knacken. Auf die Standardfehlerausgabe kommt je Abschreibfehler eine
Zeile mit Zeile und Spalte im Geheimtext, etwa
"Zeile 3, Spalte 17: ein Buchstabe fehlte, »n« eingesetzt", oder
"Kein Abschreibfehler gefunden.". Ein fehlendes Zeichen, das sich nicht
erraten lässt (eine Ziffer oder ein Zeichen neben einer Ziffer), steht in der
Entschlüsselung als ? (N 52° 31.1?3); seine Zeile sagt "ein Zeichen fehlte,
es lässt sich nicht erraten; in der Entschlüsselung steht dafür »?«" und
nennt Zeile und Spalte dort. Kann es ebenso neben anderen Ziffern seiner
Spalte gefehlt haben, stehen auch diese als ?, und die Zeile nennt sie: keine
Ziffer wird gezeigt, die nicht gelesen ist. Repariert wird nur, was sich
deutlich besser liest; ein vertauschter Buchstabe verschiebt nichts und
bleibt.

)";

// Built at run time because the limits are numbers from the pipeline; a change to those constants
// reaches the help by itself, and wrapped() breaks the lines anew whatever their length.
std::string raster_explained() {
  std::string limits = "Gezeigt werden höchstens " + std::to_string(pipeline::most_raster_columns) +
                       " Spalten und " + std::to_string(pipeline::most_raster_rows) +
                       " Zeilen; ein Text ohne Buchstaben ergibt kein Raster.";
  return wrapped(
             "raster zeigt das Raster, in das kodieren die Buchstaben des Texts schreibt: eine "
             "Zeile mit den Spaltennummern, darunter Zeile für Zeile die Buchstaben, jeder "
             "rechtsbündig unter der Nummer seiner Spalte. Spalte für Spalte von oben nach unten "
             "gelesen ergeben sie die Buchstaben des Geheimtexts. Nummeriert werden nur die "
             "Spalten, in denen Buchstaben stehen: Hat der Text weniger Buchstaben als der "
             "Modul, ist das Raster eine Zeile mit so vielen Spalten, wie er Buchstaben hat. " +
                 limits,
             line_width, 0) +
         "\n";
}

// Starts on the line of the opening parenthesis, without a leading newline, so that the sample
// stands directly under the raster paragraph it illustrates. Its nine letters at -m 4 fill two
// rows of four and leave the t alone in a third.
constexpr std::string_view examples = R"(  $ printf 'Hallo Welt!' | quirvel-cli raster -m 4
  1 2 3 4
  H a l l
  o W e l
  t

Beispiele:
  printf 'Hallo Welt!' | quirvel-cli kodieren -m 3     # Hleao llWt!
  quirvel-cli knacken geheim.txt | cut -f1 | head -n1   # der beste Modul
  quirvel-cli knacken --text geheim.txt > klar.txt
  quirvel-cli reparieren abgeschrieben.txt > klar.txt

Rückgabewert: 0 bei Erfolg, 1 bei Lese-, Schreib- oder Kodierungsfehlern
und bei einem zu großen Raster, 2 bei einem fehlerhaften Aufruf.
)";

}  // namespace

std::string help_text() {
  return synopsis() + std::string(about) + option_list() + std::string(commands_explained) +
         raster_explained() + std::string(examples);
}

}  // namespace quirvel::cli
