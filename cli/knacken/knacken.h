// Finding an unknown Modul: every Modul that gives a distinct decoding is
// ranked by how well its decoding reads as German or English.
//
// The search sees only the ciphertext's letters and where its words start
// and end, never the text itself, so it does not care how the text was read.
// It never decodes a whole text per Modul: it scores a sample spread across
// the text, computing each sampled plaintext letter from the column
// arithmetic, first cheaply for every Modul of a large text and then fully
// for the best few hundred.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cli/knacken/sprachmodell.h"

namespace quirvel::knacken {

// What the search knows of a ciphertext; it reads them where they are.
struct Geheimtext {
  // Each letter as its index in quirvel::alphabet (0–68), in text order.
  std::span<const std::uint8_t> codes;
  // The lengths of the maximal runs of letters, in order; they add up to
  // codes.size(). The cipher leaves the characters between runs in place, so
  // a decoding has the same runs.
  std::span<const std::size_t> laeufe;
};

// Where the letters of a decoding come from: with `modul` columns, plaintext
// letter i sits in row i / modul and column i % modul, and the columns stand
// one after the other in the ciphertext, the first L mod modul of them one
// letter longer than the rest. `Zahl` is the unsigned type of the indices; a
// narrower one divides faster.
template <typename Zahl>
class Raster {
 public:
  Raster(Zahl buchstaben, Zahl modul) noexcept
      : modul_(modul), hoehe_(buchstaben / modul), lange_(buchstaben % modul) {}

  // The ciphertext index of row `zeile` of column `spalte`.
  Zahl index(Zahl zeile, Zahl spalte) const noexcept {
    return spalte * hoehe_ + (spalte < lange_ ? spalte : lange_) + zeile;
  }
  // The ciphertext index of plaintext letter `i`.
  Zahl geheimtext_index(Zahl i) const noexcept { return index(i / modul_, i % modul_); }
  // The plaintext index of ciphertext letter `x`.
  Zahl klartext_index(Zahl x) const noexcept {
    Zahl lange_spalten = lange_ * (hoehe_ + 1);
    if (x < lange_spalten) return x % (hoehe_ + 1) * modul_ + x / (hoehe_ + 1);
    x -= lange_spalten;
    return x % hoehe_ * modul_ + lange_ + x / hoehe_;
  }
  Zahl modul() const noexcept { return modul_; }

 private:
  Zahl modul_;
  Zahl hoehe_;  // rows that every column fills
  Zahl lange_;  // columns with one letter more
};

using Spalten = Raster<std::size_t>;

struct Kandidat {
  // The Modul; max(3, L) stands for every Modul of L or more, which all
  // leave the text as it is.
  std::int32_t modul;
  // 0 for a decoding that reads like letters in random order, 100 for one
  // that reads like ordinary German or English (better is shown as 100).
  int wertung;
  // The score the ranking uses, in eighths of a bit; only comparable
  // between candidates of the same text.
  std::int64_t rohwert;
};

// The `anzahl` best candidates (fewer when the text has fewer distinct
// decodings), best first; of several Moduls that give the same decoding
// only the smallest is listed. Throws std::invalid_argument when the runs do
// not add up to the letters or a code is outside the alphabet.
std::vector<Kandidat> knacken(const Geheimtext& text, std::size_t anzahl,
                              const Sprachmodell& modell = eingebautes_sprachmodell());

// Plaintext letter `i` of `text` decoded with `modul`, as an alphabet index.
std::uint8_t klartext_code(const Geheimtext& text, std::int32_t modul, std::size_t i);

}  // namespace quirvel::knacken
