#include "cli/knacken_befehl.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"

namespace quirvel::cli {
namespace {

constexpr std::uint8_t kein_buchstabe = 0xFF;
constexpr std::size_t vorschau_laenge = 60;

constexpr std::array<std::uint8_t, 256> codes_der_zeichen() {
  std::array<std::uint8_t, 256> codes{};
  codes.fill(kein_buchstabe);
  for (std::size_t i = 0; i < alphabet.size(); ++i) codes[alphabet[i]] = static_cast<std::uint8_t>(i);
  return codes;
}

constexpr std::array<std::uint8_t, 256> code_von_zeichen = codes_der_zeichen();

std::uint8_t code_von(char16_t zeichen) {
  return zeichen < code_von_zeichen.size() ? code_von_zeichen[zeichen] : kein_buchstabe;
}

// The first characters of the decoding with `modul`, each letter taken from
// the column arithmetic; a line break (CR LF as one) or tab shows as a space.
std::u16string vorschau(std::u16string_view text, const knacken::Geheimtext& geheimtext,
                        std::int32_t modul) {
  std::u16string zeilenanfang;
  std::size_t buchstabe = 0;
  auto voll = [&] {
    // A surrogate pair stays whole.
    return zeilenanfang.size() >= vorschau_laenge && (zeilenanfang.back() & 0xFC00) != 0xD800;
  };
  for (std::size_t i = 0; i < text.size() && !voll(); ++i) {
    char16_t zeichen = text[i];
    if (code_von(zeichen) != kein_buchstabe) {
      zeilenanfang += alphabet[knacken::klartext_code(geheimtext, modul, buchstabe++)];
    } else if (zeichen == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      continue;
    } else if (zeichen == u'\n' || zeichen == u'\r' || zeichen == u'\t') {
      zeilenanfang += u' ';
    } else {
      zeilenanfang += zeichen;
    }
  }
  return zeilenanfang;
}

}  // namespace

knacken::Geheimtext geheimtext_aus(std::u16string_view text) {
  knacken::Geheimtext geheimtext;
  geheimtext.codes.reserve(text.size());
  std::uint32_t lauf = 0;
  for (char16_t zeichen : text) {
    std::uint8_t code = code_von(zeichen);
    if (code != kein_buchstabe) {
      geheimtext.codes.push_back(code);
      ++lauf;
    } else if (lauf > 0) {
      geheimtext.laeufe.push_back(lauf);
      lauf = 0;
    }
  }
  if (lauf > 0) geheimtext.laeufe.push_back(lauf);
  return geheimtext;
}

std::string knacken_ausgabe(std::u16string_view text, std::size_t anzahl, bool nur_text,
                            Encoding encoding) {
  knacken::Geheimtext geheimtext = geheimtext_aus(text);
  std::vector<knacken::Kandidat> kandidaten = knacken::knacken(geheimtext, nur_text ? 1 : anzahl);
  if (nur_text) return encode(dekodieren(text, kandidaten.front().modul), encoding);
  std::string ausgabe;
  for (const knacken::Kandidat& kandidat : kandidaten) {
    ausgabe += std::to_string(kandidat.modul) + '\t' + std::to_string(kandidat.wertung) + '\t' +
               encode(vorschau(text, geheimtext, kandidat.modul), encoding) + '\n';
  }
  return ausgabe;
}

}  // namespace quirvel::cli
