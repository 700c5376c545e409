// The Modul finder on any input, through the byte path that quirvel-cli
// knacken and the page take, against the UTF-16 core as the model: the
// letters and runs the finder sees, its ranking, the previews and the best
// decoding. The first byte chooses
// the encoding (bit 0) and how many candidates to list (bits 1 to 4, plus
// one); the rest is the text, cut at 48 bytes: the search weighs every Modul
// against every letter, and short texts let the fuzzer try many more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/knacken.h"
#include "fuzz/expect.h"
#include "pipeline/chunked_output.h"
#include "pipeline/letter_codes.h"
#include "pipeline/preview.h"
#include "pipeline/text_codec.h"

namespace {

using quirvel::fuzz::expect;
using quirvel::pipeline::Encoding;

constexpr std::size_t longest_text = 48;
constexpr std::size_t preview_characters = 60;

void check_geheimtext(std::u16string_view text, const quirvel::finder::Geheimtext& geheimtext) {
  std::u16string letters = quirvel::buchstaben_filtern(text);
  expect(geheimtext.codes.size() == letters.size(), "one code per letter");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    expect(quirvel::alphabet[geheimtext.codes[i]] == letters[i],
           "a code is the letter's index in the alphabet");
  }
  std::size_t in_runs = 0;
  for (std::size_t run : geheimtext.runs) in_runs += run;
  expect(in_runs == letters.size(), "the runs add up to the letters");
}

void check_candidates(const std::vector<quirvel::finder::Candidate>& candidates,
                      const std::vector<std::u16string>& decodings, std::size_t anzahl,
                      std::size_t letters) {
  expect(!candidates.empty() && candidates.size() <= anzahl, "between one and ANZAHL candidates");
  std::set<std::u16string_view> distinct;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto& candidate = candidates[i];
    expect(candidate.modul >= 3 &&
               static_cast<std::size_t>(candidate.modul) <= std::max<std::size_t>(letters, 3),
           "Moduls from 3 to max(3, L)");
    expect(candidate.score >= 0 && candidate.score <= 100, "scores from 0 to 100");
    expect(i == 0 || candidates[i - 1].raw_score >= candidate.raw_score, "best first");
    expect(distinct.insert(decodings[i]).second, "each decoding listed once");
  }
}

// A decoding on one line: line breaks (CR LF as one) and tabs as spaces.
std::u16string on_one_line(std::u16string_view text) {
  std::u16string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    line += c == u'\r' || c == u'\n' || c == u'\t' ? u' ' : c;
  }
  return line;
}

// The candidates' lines as a listing shows them: Modul, score, preview.
std::string listing_of(std::string_view bytes, Encoding encoding,
                       std::span<const std::uint8_t> codes,
                       const std::vector<quirvel::finder::Candidate>& candidates) {
  std::string listing;
  for (const auto& candidate : candidates) {
    listing +=
        quirvel::pipeline::candidate_line(bytes, encoding, codes, candidate.modul, candidate.score);
  }
  return listing;
}

std::string decoded_with(std::string_view bytes, Encoding encoding,
                         const quirvel::pipeline::LetterCodes& codes, std::int32_t modul) {
  quirvel::pipeline::LetterCodes moved =
      quirvel::pipeline::transposed(codes, modul, quirvel::Direction::columns_to_rows);
  std::string written;
  // Small chunks, so that the writing pass often starts a new one.
  quirvel::pipeline::ChunkedOutput output([&](std::string_view chunk) { written += chunk; }, 64);
  quirvel::pipeline::write_with_letters(bytes, encoding, moved.codes(), output);
  output.flush();
  return written;
}

void check_listing(std::string_view listing, Encoding encoding,
                   const std::vector<quirvel::finder::Candidate>& candidates,
                   const std::vector<std::u16string>& decodings) {
  expect(static_cast<std::size_t>(std::count(listing.begin(), listing.end(), '\n')) ==
             candidates.size(),
         "one line per candidate");
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto& candidate = candidates[i];
    std::string fields =
        std::to_string(candidate.modul) + '\t' + std::to_string(candidate.score) + '\t';
    expect(listing.starts_with(fields), "the candidates in their order, with Modul and score");
    listing.remove_prefix(fields.size());
    std::size_t end = listing.find('\n');
    std::u16string preview = quirvel::pipeline::decode(listing.substr(0, end), encoding);
    listing.remove_prefix(end + 1);
    std::u16string decoding = on_one_line(decodings[i]);
    expect(decoding.starts_with(preview), "a preview starts the decoding");
    expect(preview.size() >= std::min(decoding.size(), preview_characters),
           "a preview is not cut short");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Encoding encoding = data[0] & 1 ? Encoding::windows1252 : Encoding::utf8;
  std::size_t anzahl = (data[0] >> 1 & 15) + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), std::min(size - 1, longest_text));
  std::u16string text;
  try {
    text = quirvel::pipeline::decode(bytes, encoding);
  } catch (const quirvel::pipeline::DecodeError&) {
    try {
      quirvel::pipeline::letters_and_runs(bytes, encoding);
    } catch (const quirvel::pipeline::DecodeError&) {
      return 0;
    }
    expect(false, "what cannot be decoded is refused");
  }
  quirvel::pipeline::LettersAndRuns letters = quirvel::pipeline::letters_and_runs(bytes, encoding);
  quirvel::finder::Geheimtext geheimtext{letters.codes.codes(), letters.runs};
  check_geheimtext(text, geheimtext);
  auto candidates = quirvel::finder::knacken(geheimtext, anzahl);
  std::vector<std::u16string> decodings;
  for (const auto& candidate : candidates) {
    decodings.push_back(quirvel::dekodieren(text, candidate.modul));
  }
  check_candidates(candidates, decodings, anzahl, letters.codes.size());
  check_listing(listing_of(bytes, encoding, letters.codes.codes(), candidates), encoding,
                candidates, decodings);
  expect(decoded_with(bytes, encoding, letters.codes, candidates.front().modul) ==
             quirvel::pipeline::encode(decodings.front(), encoding),
         "the best decoding is what dekodieren gives with the best Modul");
  return 0;
}
