#include "cli/knacken_befehl.h"

#include <cstdint>
#include <string>
#include <utility>

namespace quirvel::cli {
namespace {

constexpr std::size_t vorschau_laenge = 60;

// The bytes of the character that starts with `byte` in a checked text.
std::size_t zeichen_laenge(unsigned char byte, Encoding encoding) {
  if (encoding == Encoding::windows1252 || byte < 0x80) return 1;
  return byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// The first characters of a checked text as a preview shows them: a line
// break (CR LF as one) or tab as a space, and no character cut.
std::string zeilenanfang(std::string_view bytes, Encoding encoding) {
  std::string zeile;
  for (std::size_t i = 0, gezeigt = 0; i < bytes.size() && gezeigt < vorschau_laenge; ++gezeigt) {
    char byte = bytes[i];
    if (byte == '\r' || byte == '\n' || byte == '\t') {
      zeile += ' ';
      i += bytes.substr(i).starts_with("\r\n") ? 2 : 1;
    } else {
      std::size_t laenge = zeichen_laenge(static_cast<unsigned char>(byte), encoding);
      zeile += bytes.substr(i, laenge);
      i += laenge;
    }
  }
  return zeile;
}

// The start of the decoding with `modul`, its letters taken from the column
// arithmetic: a preview never decodes the whole text.
void vorschau_schreiben(std::string_view bytes, Encoding encoding, const knacken::Geheimtext& geheimtext,
                        std::int32_t modul, ChunkedOutput& output) {
  std::string zeile = zeilenanfang(bytes, encoding);
  std::vector<std::uint8_t> codes(collect_letters(zeile, encoding).size());
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = knacken::klartext_code(geheimtext, modul, i);
  write_with_letters(zeile, encoding, codes, output);
}

}  // namespace

Buchstaben buchstaben_aus(std::string_view bytes, Encoding encoding) {
  LetterCodes codes = collect_letters(bytes, encoding);
  return {std::move(codes), letter_runs(bytes, encoding)};
}

void knacken_ausgabe(platform::Input& input, Encoding encoding, std::size_t anzahl, bool nur_text,
                     ChunkedOutput& output) {
  Buchstaben buchstaben = buchstaben_aus(input.bytes(), encoding);
  input.release();
  std::vector<knacken::Kandidat> kandidaten = knacken::knacken(buchstaben.geheimtext(), nur_text ? 1 : anzahl);
  if (nur_text) {
    LetterCodes entziffert = transposed(buchstaben.codes, kandidaten.front().modul, Direction::columns_to_rows);
    buchstaben = {};
    write_with_letters(input.bytes(), encoding, entziffert.codes(), output);
    return;
  }
  for (const knacken::Kandidat& kandidat : kandidaten) {
    output.append(std::to_string(kandidat.modul) + '\t' + std::to_string(kandidat.wertung) + '\t');
    vorschau_schreiben(input.bytes(), encoding, buchstaben.geheimtext(), kandidat.modul, output);
    output.append("\n");
  }
}

}  // namespace quirvel::cli
