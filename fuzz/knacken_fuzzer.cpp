// quirvel-cli knacken on any input: the bytes as the command reads them, the
// letters and runs the finder sees, its ranking and the text it writes. The
// first byte chooses the encoding (bit 0) and how many candidates to list
// (the other bits, plus one); the rest is the text, cut at 600 bytes so
// that every input is quick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "cli/knacken/knacken.h"
#include "cli/knacken_befehl.h"
#include "cli/text_codec.h"
#include "core/alphabet.h"
#include "core/transposition.h"
#include "fuzz/expect.h"

namespace {

using quirvel::cli::Encoding;
using quirvel::fuzz::expect;

constexpr std::size_t longest_text = 600;

void check_geheimtext(std::u16string_view text, const quirvel::knacken::Geheimtext& geheimtext) {
  std::u16string letters = quirvel::buchstaben_filtern(text);
  expect(geheimtext.codes.size() == letters.size(), "one code per letter");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    expect(quirvel::alphabet[geheimtext.codes[i]] == letters[i], "a code is the letter's index in the alphabet");
  }
  std::size_t in_runs = 0;
  for (std::uint32_t run : geheimtext.laeufe) in_runs += run;
  expect(in_runs == letters.size(), "the runs add up to the letters");
}

void check_candidates(std::u16string_view text, const std::vector<quirvel::knacken::Kandidat>& candidates,
                      std::size_t anzahl, std::size_t letters) {
  expect(!candidates.empty() && candidates.size() <= anzahl, "between one and ANZAHL candidates");
  std::set<std::u16string> decodings;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto& candidate = candidates[i];
    expect(candidate.modul >= 3 && static_cast<std::size_t>(candidate.modul) <= std::max<std::size_t>(letters, 3),
           "Moduls from 3 to max(3, L)");
    expect(candidate.wertung >= 0 && candidate.wertung <= 100, "scores from 0 to 100");
    expect(i == 0 || candidates[i - 1].rohwert >= candidate.rohwert, "best first");
    expect(decodings.insert(quirvel::dekodieren(text, candidate.modul)).second, "each decoding listed once");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Encoding encoding = data[0] & 1 ? Encoding::windows1252 : Encoding::utf8;
  std::size_t anzahl = (data[0] >> 1) + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), std::min(size - 1, longest_text));
  std::u16string text;
  try {
    text = quirvel::cli::decode(bytes, encoding);
  } catch (const quirvel::cli::DecodeError&) {
    return 0;
  }
  quirvel::knacken::Geheimtext geheimtext = quirvel::cli::geheimtext_aus(text);
  check_geheimtext(text, geheimtext);
  auto candidates = quirvel::knacken::knacken(geheimtext, anzahl);
  check_candidates(text, candidates, anzahl, geheimtext.codes.size());

  std::string listing = quirvel::cli::knacken_ausgabe(text, anzahl, false, encoding);
  expect(static_cast<std::size_t>(std::count(listing.begin(), listing.end(), '\n')) == candidates.size(),
         "one line per candidate");
  expect(listing.starts_with(std::to_string(candidates.front().modul) + '\t'), "the best Modul comes first");
  expect(quirvel::cli::knacken_ausgabe(text, anzahl, true, encoding) ==
             quirvel::cli::encode(quirvel::dekodieren(text, candidates.front().modul), encoding),
         "--text writes what dekodieren writes with the best Modul");
  return 0;
}
