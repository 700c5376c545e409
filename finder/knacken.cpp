#include "finder/knacken.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <queue>
#include <stdexcept>
#include <utility>

#include "core/alphabet.h"
#include "core/grid.h"

namespace quirvel::finder {
namespace {

// Up to this many letters every letter is scored; beyond, windows of whole
// words spread evenly across the text.
constexpr std::size_t ganz_bewertet_bis = 8192;
constexpr std::size_t fenster_anzahl = 32;
constexpr std::size_t fenster_laenge = 128;

// The cheap first score of a large text: this many samples of each kind,
// and this many Moduls go on to the full score.
constexpr std::size_t vorab_proben = 24;
constexpr std::size_t vorauswahl_groesse = 256;
// When every Modul's full score together stays below this many letters, the
// first score is skipped.
constexpr std::size_t voll_fuer_alle_bis = 40'000'000;
constexpr std::size_t progress_step = 4096;

// Log-likelihood ratios, in eighths of a bit, of what a decoding shows in
// ordinary text against letters in random order.
constexpr std::int64_t grossbuchstabe_im_wort = -32;
constexpr std::int64_t grossbuchstabe_am_wortanfang = 16;
// A word found in the word list, and one not found, by its length.
constexpr std::array<std::int64_t, 7> wort_gefunden = {0, 0, 13, 25, 44, 56, 64};
constexpr std::array<std::int64_t, 7> wort_fehlt = {0, 0, -22, -26, -27, -27, -27};
constexpr std::size_t laengstes_wort = 32;
// The first score weighs the capitals far more than the words: they are its
// surest sign, and the cheapest to look up (a bit per letter, where a word
// sample reads four letters from all over the text). A capital away from a
// word start then costs more than the word samples can add, so most wrong
// Moduls are dropped among the capitals, before a word is read.
constexpr std::int64_t vorab_gewicht_grossbuchstaben = 20;

std::int64_t nach_laenge(const std::array<std::int64_t, 7>& tabelle, std::size_t laenge) {
  return tabelle[std::min(laenge, tabelle.size() - 1)];
}

// A stretch of plaintext letters that the full score reads: whole runs
// `erster_lauf` to `ende_lauf` from letter `anfang` on (in a text without
// word boundaries, one stretch of the one long run).
struct Fenster {
  std::size_t anfang;
  std::size_t ende;
  std::size_t erster_lauf;
  std::size_t ende_lauf;
};

void pruefen(const Geheimtext& text) {
  std::uint64_t summe = std::accumulate(text.runs.begin(), text.runs.end(), std::uint64_t{0});
  if (summe != text.codes.size()) {
    throw std::invalid_argument("Die Wortlängen ergeben nicht die Zahl der Buchstaben");
  }
  if (std::any_of(text.codes.begin(), text.codes.end(), [](std::uint8_t c) { return c >= 69; })) {
    throw std::invalid_argument("Ein Buchstabencode liegt außerhalb des Alphabets");
  }
  if (std::find(text.runs.begin(), text.runs.end(), std::size_t{0}) != text.runs.end()) {
    throw std::invalid_argument("Ein Wort ohne Buchstaben");
  }
  if (text.codes.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::invalid_argument("Der Text hat mehr Buchstaben, als sich knacken lassen");
  }
}

// Letter blocks ("WENND EINVO RGESE") and texts without spaces have runs
// that are no words: their letters are scored as one stream.
bool ohne_wortgrenzen(std::span<const std::size_t> laeufe, std::size_t buchstaben) {
  if (laeufe.empty()) return false;
  if (buchstaben / laeufe.size() > 12) return true;
  if (laeufe.size() < 4) return false;
  std::array<std::size_t, 16> haeufigkeit{};
  for (std::size_t i = 0; i + 1 < laeufe.size(); ++i) {
    if (laeufe[i] < haeufigkeit.size()) ++haeufigkeit[laeufe[i]];
  }
  auto haeufigste = std::max_element(haeufigkeit.begin() + 3, haeufigkeit.end());
  return *haeufigste * 10 >= (laeufe.size() - 1) * 9;
}

// Capitals tell word starts only in a text that is mostly lower case.
bool gross_und_klein(std::span<const std::uint8_t> codes) {
  std::size_t gross = std::count_if(codes.begin(), codes.end(), ist_grossbuchstabe);
  return gross * 3 < codes.size();
}

class Bewertung {
 public:
  Bewertung(const Geheimtext& text, const LanguageModel& modell)
      : text_(text),
        modell_(modell),
        laenge_(text.codes.size()),
        ohne_wortgrenzen_(ohne_wortgrenzen(text.runs, laenge_)),
        gross_und_klein_(gross_und_klein(text.codes)) {
    fenster_waehlen();
    if (!ohne_wortgrenzen_) vorab_proben_waehlen();
    mindestkosten_finden();
  }

  std::size_t laenge() const noexcept { return laenge_; }

  // The score of the decoding with `modul` from the whole sample, and the
  // number of trigrams it looked at.
  std::pair<std::int64_t, std::size_t> voll(std::size_t modul) {
    ColumnIndex<std::size_t> spalten(laenge_, modul);
    Summen summen;
    for (const Fenster& fenster : fenster_) {
      entziffern(spalten, modul, fenster);
      if (ohne_wortgrenzen_) {
        strom_bewerten(summen);
      } else {
        woerter_bewerten(fenster, summen);
      }
    }
    bool deutsch = summen.deutsch <= summen.englisch;
    sprache_ = ohne_wortgrenzen_ ? (deutsch ? Tabelle::deutsch_strom : Tabelle::englisch_strom)
                                 : (deutsch ? Tabelle::deutsch_woerter : Tabelle::englisch_woerter);
    return {summen.extra - std::min(summen.deutsch, summen.englisch), summen.trigramme};
  }

  // The score on the scale of 0 to 100, from the last voll() result.
  int skaliert(std::int64_t rohwert, std::size_t trigramme) const {
    if (trigramme == 0) return 0;
    Eichung eichung = modell_.eichung(sprache_);
    double pro_trigramm = static_cast<double>(rohwert) / static_cast<double>(trigramme);
    double zufall = -static_cast<double>(eichung.zufall) / 100;
    double sprache = -static_cast<double>(eichung.sprache) / 100;
    double wert = 100 * (pro_trigramm - zufall) / (sprache - zufall);
    return static_cast<int>(std::clamp(wert, 0.0, 100.0) + 0.5);
  }

  // The cheap first score, lower is better. In a text of words: how the
  // sampled words start and end, and whether the sampled capitals land at
  // word starts; the cipher keeps the word boundaries in place, so a Modul
  // that shifts the letters against them shows there. In a text without word
  // boundaries: trigrams from rows and columns spread over the grid.
  //
  // Every sample adds its cost above the least it could cost, starting from
  // the least that all of them together could cost, so the sum never falls:
  // once it exceeds `schranke`, the Modul cannot get below it and the rest
  // is skipped.
  std::int64_t vorab(std::uint32_t modul, std::int64_t schranke) const {
    return ohne_wortgrenzen_ ? strom_vorab(modul, schranke) : woerter_vorab(modul, schranke);
  }

 private:
  struct Summen {
    std::int64_t deutsch = 0;
    std::int64_t englisch = 0;
    std::int64_t extra = 0;  // words and capitals
    std::size_t trigramme = 0;
  };

  std::int64_t strom_vorab(std::uint32_t modul, std::int64_t schranke) const {
    ColumnIndex<std::uint32_t> raster(static_cast<std::uint32_t>(laenge_), modul);
    std::uint32_t volle_zeilen = static_cast<std::uint32_t>(laenge_) / modul;
    std::int64_t kosten = vorab_proben * std::int64_t{mindestkosten_strom_};
    for (std::uint32_t j = 0; j < vorab_proben && kosten <= schranke; ++j) {
      std::uint32_t zeile = volle_zeilen * (2 * j + 1) / (2 * vorab_proben);
      std::uint32_t spalte = (j * 7 % vorab_proben) * (modul - 2) / vorab_proben;
      Klasse a = klasse_an(raster.column_major(zeile, spalte));
      Klasse b = klasse_an(raster.column_major(zeile, spalte + 1));
      Klasse c = klasse_an(raster.column_major(zeile, spalte + 2));
      kosten += modell_.kosten(Tabelle::strom, a, b, c) - mindestkosten_strom_;
    }
    return kosten;
  }

  std::int64_t woerter_vorab(std::uint32_t modul, std::int64_t schranke) const {
    ColumnIndex<std::uint32_t> raster(static_cast<std::uint32_t>(laenge_), modul);
    constexpr std::int64_t am_wortanfang = vorab_gewicht_grossbuchstaben * grossbuchstabe_am_wortanfang;
    constexpr std::int64_t im_wort = vorab_gewicht_grossbuchstaben * grossbuchstabe_im_wort;
    std::int64_t kosten = static_cast<std::int64_t>(wortproben_.size()) * mindestkosten_wort_ -
                          static_cast<std::int64_t>(grossbuchstaben_.size()) * am_wortanfang;
    for (std::uint32_t x : grossbuchstaben_) {
      if (kosten > schranke) return kosten;
      if (!wortanfang_[raster.row_major(x)]) kosten += am_wortanfang - im_wort;
    }
    for (auto [anfang, laenge] : wortproben_) {
      if (kosten > schranke) return kosten;
      std::uint32_t zeile = anfang / modul;
      std::uint32_t spalte = anfang % modul;
      // Letters 0, 1, laenge − 2 and laenge − 1 of the word.
      std::array<Klasse, 4> k;
      std::array<std::uint32_t, 4> schritte = {0, 1, laenge - 3, 1};
      for (std::size_t i = 0; i < k.size(); ++i) {
        spalte += schritte[i];
        while (spalte >= modul) {
          spalte -= modul;
          ++zeile;
        }
        k[i] = klasse_an(raster.column_major(zeile, spalte));
      }
      kosten += wortkosten(k) - mindestkosten_wort_;
    }
    return kosten;
  }

  // The cost of how a word starts (its first two letters) and ends (its last two).
  std::int64_t wortkosten(const std::array<Klasse, 4>& k) const {
    return modell_.kosten(Tabelle::woerter, wortgrenze, wortgrenze, k[0]) +
           modell_.kosten(Tabelle::woerter, wortgrenze, k[0], k[1]) +
           modell_.kosten(Tabelle::woerter, k[2], k[3], wortgrenze);
  }

  // The least a sample of the first score can cost.
  void mindestkosten_finden() {
    mindestkosten_strom_ = 255;
    for (std::size_t i = 0; i < LanguageModel::tabellen_groesse; ++i) {
      mindestkosten_strom_ = std::min<std::int64_t>(mindestkosten_strom_,
                                                    modell_.kosten(Tabelle::strom, i >> 10, i >> 5 & 31, i & 31));
    }
    std::int64_t anfang = 3 * 255;
    std::int64_t ende = 255;
    for (Klasse a = 1; a < 32; ++a) {
      for (Klasse b = 1; b < 32; ++b) {
        anfang = std::min<std::int64_t>(anfang, modell_.kosten(Tabelle::woerter, wortgrenze, wortgrenze, a) +
                                                     modell_.kosten(Tabelle::woerter, wortgrenze, a, b));
        ende = std::min<std::int64_t>(ende, modell_.kosten(Tabelle::woerter, a, b, wortgrenze));
      }
    }
    mindestkosten_wort_ = anfang + ende;
  }

  Klasse klasse_an(std::size_t index) const noexcept { return klasse_von_code[text_.codes[index]]; }

  // The words (of three letters or more) and capitals that the first score
  // samples, spread evenly across the text. They are counted first and then
  // picked, so that no list of all of them is held.
  void vorab_proben_waehlen() {
    wortanfang_.assign(laenge_, false);
    std::size_t woerter = 0;
    std::uint32_t position = 0;
    for (std::size_t laenge : text_.runs) {
      wortanfang_[position] = true;
      woerter += laenge >= 3;
      position += static_cast<std::uint32_t>(laenge);
    }
    gleichmaessig_waehlen(woerter, [&](auto&& waehlen) {
      std::uint32_t anfang = 0;
      for (std::size_t laenge : text_.runs) {
        if (laenge >= 3) waehlen(std::pair(anfang, static_cast<std::uint32_t>(laenge)), wortproben_);
        anfang += static_cast<std::uint32_t>(laenge);
      }
    });
    if (!gross_und_klein_) return;
    std::size_t grosse = std::count_if(text_.codes.begin(), text_.codes.end(), ist_grossbuchstabe);
    gleichmaessig_waehlen(grosse, [&](auto&& waehlen) {
      for (std::uint32_t x = 0; x < laenge_; ++x) {
        if (ist_grossbuchstabe(text_.codes[x])) waehlen(x, grossbuchstaben_);
      }
    });
  }

  // Of the `anzahl` items that `durchlaufen` hands over in order, picks
  // items anzahl · j / vorab_proben for j below vorab_proben.
  template <typename Durchlaufen>
  static void gleichmaessig_waehlen(std::size_t anzahl, Durchlaufen durchlaufen) {
    std::size_t gesehen = 0;
    std::size_t j = 0;
    durchlaufen([&](auto eintrag, auto& proben) {
      for (; j < vorab_proben && anzahl * j / vorab_proben == gesehen; ++j) proben.push_back(eintrag);
      ++gesehen;
    });
  }

  void fenster_waehlen() {
    std::size_t laeufe = text_.runs.size();
    if (laenge_ <= ganz_bewertet_bis) {
      if (laenge_ > 0) fenster_.push_back({0, laenge_, 0, laeufe});
      return;
    }
    if (ohne_wortgrenzen_) {
      for (std::size_t j = 0; j < fenster_anzahl; ++j) {
        std::size_t anfang = (laenge_ - fenster_laenge) * j / (fenster_anzahl - 1);
        fenster_.push_back({anfang, anfang + fenster_laenge, 0, 0});
      }
      return;
    }
    // Each window starts with the last run that starts at or before its
    // target, unless the window before reaches past that run.
    std::size_t lauf = 0;
    std::size_t lauf_anfang = 0;
    for (std::size_t j = 0; j < fenster_anzahl; ++j) {
      std::size_t ziel = laenge_ * j / fenster_anzahl;
      while (lauf + 1 < laeufe && lauf_anfang + text_.runs[lauf] <= ziel) lauf_anfang += text_.runs[lauf++];
      if (!fenster_.empty() && fenster_.back().ende_lauf > lauf) {
        lauf = fenster_.back().ende_lauf;
        lauf_anfang = fenster_.back().ende;
      }
      if (lauf >= laeufe) break;
      Fenster fenster{lauf_anfang, lauf_anfang, lauf, lauf};
      while (fenster.ende_lauf < laeufe && fenster.ende - fenster.anfang < fenster_laenge) {
        fenster.ende += text_.runs[fenster.ende_lauf++];
      }
      fenster_.push_back(fenster);
    }
  }

  void entziffern(const ColumnIndex<std::size_t>& spalten, std::size_t modul, const Fenster& fenster) {
    klartext_.resize(fenster.ende - fenster.anfang);
    std::size_t zeile = fenster.anfang / modul;
    std::size_t spalte = fenster.anfang % modul;
    for (std::uint8_t& code : klartext_) {
      code = text_.codes[spalten.column_major(zeile, spalte)];
      if (++spalte == modul) {
        spalte = 0;
        ++zeile;
      }
    }
  }

  void strom_bewerten(Summen& summen) const {
    for (std::size_t i = 2; i < klartext_.size(); ++i) {
      Klasse a = klasse_von_code[klartext_[i - 2]];
      Klasse b = klasse_von_code[klartext_[i - 1]];
      Klasse c = klasse_von_code[klartext_[i]];
      summen.deutsch += modell_.kosten(Tabelle::deutsch_strom, a, b, c);
      summen.englisch += modell_.kosten(Tabelle::englisch_strom, a, b, c);
      ++summen.trigramme;
    }
  }

  void woerter_bewerten(const Fenster& fenster, Summen& summen) {
    std::size_t position = 0;
    for (std::size_t lauf = fenster.erster_lauf; lauf < fenster.ende_lauf; ++lauf) {
      std::size_t laenge = text_.runs[lauf];
      wort_bewerten(std::span(klartext_).subspan(position, laenge), summen);
      position += laenge;
    }
  }

  void wort_bewerten(std::span<const std::uint8_t> wort, Summen& summen) {
    klassen_.clear();
    Klasse a = wortgrenze;
    Klasse b = wortgrenze;
    bool ziffern = false;
    for (std::size_t i = 0; i < wort.size(); ++i) {
      Klasse c = klasse_von_code[wort[i]];
      summen.deutsch += modell_.kosten(Tabelle::deutsch_woerter, a, b, c);
      summen.englisch += modell_.kosten(Tabelle::englisch_woerter, a, b, c);
      a = b;
      b = c;
      ziffern |= c == ziffer;
      klassen_.push_back(c);
      if (gross_und_klein_ && ist_grossbuchstabe(wort[i])) {
        summen.extra += i == 0 ? grossbuchstabe_am_wortanfang : grossbuchstabe_im_wort;
      }
    }
    summen.deutsch += modell_.kosten(Tabelle::deutsch_woerter, a, b, wortgrenze);
    summen.englisch += modell_.kosten(Tabelle::englisch_woerter, a, b, wortgrenze);
    summen.trigramme += wort.size() + 1;
    if (wort.size() >= 2 && wort.size() <= laengstes_wort && !ziffern) {
      summen.extra += modell_.kennt_wort(klassen_) ? nach_laenge(wort_gefunden, wort.size())
                                                   : nach_laenge(wort_fehlt, wort.size());
    }
  }

  const Geheimtext& text_;
  const LanguageModel& modell_;
  std::size_t laenge_;
  bool ohne_wortgrenzen_;
  bool gross_und_klein_;
  std::vector<Fenster> fenster_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> wortproben_;  // start, length
  std::vector<std::uint32_t> grossbuchstaben_;                        // ciphertext indices
  std::vector<bool> wortanfang_;                                      // by plaintext index
  std::int64_t mindestkosten_strom_ = 0;
  std::int64_t mindestkosten_wort_ = 0;
  std::vector<std::uint8_t> klartext_;
  std::vector<Klasse> klassen_;
  Tabelle sprache_ = Tabelle::deutsch_woerter;
};

void report(const Progress& progress, std::size_t done, std::size_t total) {
  if (progress && done % progress_step == 0) progress(done, total);
}

// The Moduls that get the full score: all of 3 to L − 1 when that is
// affordable, otherwise those with the lowest first score.
std::vector<std::size_t> vorauswahl(const Bewertung& bewertung, const Progress& progress) {
  std::size_t laenge = bewertung.laenge();
  std::vector<std::size_t> moduln;
  if (laenge < 4) return moduln;
  std::size_t anzahl = laenge - 3;
  if (anzahl * std::min(laenge, ganz_bewertet_bis) <= voll_fuer_alle_bis) {
    moduln.resize(anzahl);
    std::iota(moduln.begin(), moduln.end(), std::size_t{3});
    return moduln;
  }
  // A max-heap of (cost, Modul): its top is the worst of the best so far.
  std::priority_queue<std::pair<std::int64_t, std::size_t>> beste;
  for (std::uint32_t modul = 3; modul < laenge; ++modul) {
    std::int64_t schranke = beste.size() < vorauswahl_groesse ? std::numeric_limits<std::int64_t>::max()
                                                               : beste.top().first - 1;
    std::int64_t kosten = bewertung.vorab(modul, schranke);
    if (beste.size() < vorauswahl_groesse) {
      beste.emplace(kosten, modul);
    } else if (kosten < beste.top().first) {
      beste.pop();
      beste.emplace(kosten, modul);
    }
    report(progress, modul - 2, laenge - 3);
  }
  for (; !beste.empty(); beste.pop()) moduln.push_back(beste.top().second);
  return moduln;
}

bool gleich_entziffert(const Geheimtext& text, std::size_t modul_a, std::size_t modul_b) {
  std::size_t laenge = text.codes.size();
  ColumnIndex<std::size_t> a(laenge, modul_a);
  ColumnIndex<std::size_t> b(laenge, modul_b);
  for (std::size_t i = 0; i < laenge; ++i) {
    if (text.codes[a.column_major(i)] != text.codes[b.column_major(i)]) return false;
  }
  return true;
}

// The Modul that stands for every Modul from L on.
std::size_t unveraendert(std::size_t laenge) { return std::max<std::size_t>(laenge, 3); }

std::int32_t als_modul(std::size_t modul) {
  return static_cast<std::int32_t>(std::min<std::size_t>(modul, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<Candidate> knacken(const Geheimtext& text, std::size_t anzahl,
                               const LanguageModel& modell, const Progress& progress) {
  pruefen(text);
  Bewertung bewertung(text, modell);
  std::vector<std::size_t> moduln = vorauswahl(bewertung, progress);
  moduln.push_back(unveraendert(text.codes.size()));

  struct Bewertet {
    std::size_t modul;
    std::int64_t raw_score;
    int score;
  };
  std::vector<Bewertet> bewertet;
  bewertet.reserve(moduln.size());
  for (std::size_t modul : moduln) {
    auto [rohwert, trigramme] = bewertung.voll(modul);
    bewertet.push_back({modul, rohwert, bewertung.skaliert(rohwert, trigramme)});
    report(progress, bewertet.size(), moduln.size());
  }
  std::sort(bewertet.begin(), bewertet.end(), [](const Bewertet& x, const Bewertet& y) {
    return x.raw_score != y.raw_score ? x.raw_score > y.raw_score : x.modul < y.modul;
  });

  std::vector<Candidate> ergebnis;
  for (const Bewertet& kandidat : bewertet) {
    if (ergebnis.size() == anzahl) break;
    // Equal decodings score alike, so only ties need comparing.
    bool doppelt = std::any_of(ergebnis.begin(), ergebnis.end(), [&](const Candidate& gezeigt) {
      return gezeigt.raw_score == kandidat.raw_score &&
             gleich_entziffert(text, static_cast<std::size_t>(gezeigt.modul), kandidat.modul);
    });
    if (!doppelt) ergebnis.push_back({als_modul(kandidat.modul), kandidat.score, kandidat.raw_score});
  }
  return ergebnis;
}

}  // namespace quirvel::finder
