// The evaluation of the Modul finder on texts the language model never saw:
// German and English prose written for this purpose (the folders german/
// and english/ beside this file), cut into pieces of 80 to 3,000 letters,
// each enciphered with a random Modul from 3 to min(L − 1, 400) and cracked.
// German pieces are also tried as letter blocks of five ("WENND EINVO …").
// Everything is drawn from a fixed seed, so every run gives the same table.
//
//   knacken_auswertung ORDNER [VERSUCHE]            prints the table
//   knacken_auswertung --ziele ORDNER [VERSUCHE]    fails when a goal is missed
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "finder/knacken.h"
#include "pipeline/letter_codes.h"
#include "pipeline/text_codec.h"
#include "core/alphabet.h"
#include "core/transposition.h"

namespace {

namespace fs = std::filesystem;
using quirvel::pipeline::Encoding;

constexpr std::size_t wenigste_buchstaben = 80;
constexpr std::size_t meiste_buchstaben = 3000;
constexpr std::size_t groesster_modul = 400;

// A fixed generator, so that every platform draws the same trials.
class Zufall {
 public:
  // A whole number from `von` to `bis`, both included.
  std::size_t zahl(std::size_t von, std::size_t bis) {
    zustand_ ^= zustand_ << 13;
    zustand_ ^= zustand_ >> 7;
    zustand_ ^= zustand_ << 17;
    return von + zustand_ % (bis - von + 1);
  }

 private:
  std::uint64_t zustand_ = 0x9E3779B97F4A7C15u;
};

// Every text of the folder, in the order of their names, one after the other.
std::u16string texte_aus(const fs::path& ordner) {
  std::vector<fs::path> dateien;
  for (const auto& eintrag : fs::directory_iterator(ordner)) dateien.push_back(eintrag.path());
  std::sort(dateien.begin(), dateien.end());
  std::u16string alle;
  for (const fs::path& datei : dateien) {
    std::ifstream eingabe(datei, std::ios::binary);
    std::ostringstream bytes;
    bytes << eingabe.rdbuf();
    alle += quirvel::pipeline::decode(bytes.str(), Encoding::utf8) + u"\n\n";
  }
  return alle;
}

// A piece of `buchstaben` letters that starts at a word's start somewhere in `texte`.
std::u16string ausschnitt(std::u16string_view texte, std::size_t buchstaben, Zufall& zufall) {
  std::size_t anfang = zufall.zahl(0, texte.size() - 1);
  while (anfang > 0 && (quirvel::im_alphabet(texte[anfang]) || quirvel::im_alphabet(texte[anfang - 1]))) --anfang;
  std::size_t ende = anfang;
  std::size_t gezaehlt = 0;
  while (gezaehlt < buchstaben) {
    if (ende == texte.size()) {
      anfang = ende = gezaehlt = 0;  // too near the end: from the start instead
      continue;
    }
    gezaehlt += quirvel::im_alphabet(texte[ende++]);
  }
  return std::u16string(texte.substr(anfang, ende - anfang));
}

char16_t gross(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c == u'ä' || c == u'ö' || c == u'ü') return static_cast<char16_t>(c - 0x20);
  return c;
}

// The letters of `text` in upper case, in groups of five, ten groups a line.
std::u16string in_fuenferbloecken(std::u16string_view text) {
  std::u16string bloecke;
  std::size_t buchstaben = 0;
  for (char16_t c : quirvel::buchstaben_filtern(text)) {
    if (buchstaben > 0 && buchstaben % 5 == 0) bloecke += buchstaben % 50 == 0 ? u'\n' : u' ';
    bloecke += gross(c);
    ++buchstaben;
  }
  return bloecke;
}

struct Fall {
  std::string name;
  std::u16string texte;
  bool bloecke;
  double ziel;
};

// How often the best candidate decodes the ciphertext to the plaintext.
double trefferquote(const Fall& fall, std::size_t versuche, Zufall& zufall) {
  std::size_t treffer = 0;
  for (std::size_t i = 0; i < versuche; ++i) {
    std::size_t buchstaben = zufall.zahl(wenigste_buchstaben, meiste_buchstaben);
    std::u16string klartext = ausschnitt(fall.texte, buchstaben, zufall);
    if (fall.bloecke) klartext = in_fuenferbloecken(klartext);
    auto modul = static_cast<std::int32_t>(zufall.zahl(3, std::min(buchstaben - 1, groesster_modul)));
    std::u16string geheimtext = quirvel::kodieren(klartext, modul);
    auto letters = quirvel::pipeline::letters_and_runs(quirvel::pipeline::encode(geheimtext, Encoding::utf8),
                                                       Encoding::utf8);
    auto kandidaten = quirvel::finder::knacken({letters.codes.codes(), letters.runs}, 1);
    treffer += quirvel::dekodieren(geheimtext, kandidaten.front().modul) == klartext;
  }
  return 100.0 * static_cast<double>(treffer) / static_cast<double>(versuche);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> argumente(argv + 1, argv + argc);
  bool ziele_pruefen = !argumente.empty() && argumente.front() == "--ziele";
  if (ziele_pruefen) argumente.erase(argumente.begin());
  if (argumente.empty() || argumente.size() > 2) {
    std::cerr << "Aufruf: knacken_auswertung [--ziele] ORDNER [VERSUCHE]\n";
    return 2;
  }
  fs::path ordner(argumente[0]);
  std::size_t versuche = argumente.size() == 2 ? std::stoul(std::string(argumente[1])) : 300;

  std::u16string deutsch = texte_aus(ordner / "german");
  const Fall faelle[] = {
      {"German texts of 80 to 3,000 letters, spaces kept", deutsch, false, 98},
      {"English texts of the same size", texte_aus(ordner / "english"), false, 95},
      {"German texts written as letter blocks of five", deutsch, true, 90},
  };
  Zufall zufall;
  bool erreicht = true;
  std::cout << "| Case | Trials | Right Modul first | Goal | |\n|---|---:|---:|---:|---|\n";
  for (const Fall& fall : faelle) {
    double quote = trefferquote(fall, versuche, zufall);
    bool gut = quote >= fall.ziel;
    erreicht &= gut;
    char zeile[200];
    std::snprintf(zeile, sizeof zeile, "| %s | %zu | %.1f %% | ≥ %.0f %% | %s |\n", fall.name.c_str(), versuche,
                  quote, fall.ziel, gut ? "met" : "MISSED");
    std::cout << zeile << std::flush;
  }
  return ziele_pruefen && !erreicht ? 1 : 0;
}
