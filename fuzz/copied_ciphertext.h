// The input of fuzz_reparieren read as what the repair meets: a plaintext,
// enciphered with a Modul, then copied with up to two slips. The copy is
// made in the ciphertext's bytes (pipeline/letter_places.h), so the slips
// that undo it are known exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "pipeline/letter_codes.h"
#include "pipeline/letter_places.h"
#include "pipeline/text_codec.h"
#include "repair/slips.h"

namespace quirvel::fuzz {

// Two bytes per slip: the first chooses its kind (bit 0) and whether there is
// one (bit 1); the second its place among the letters, counted on from the
// slip before, or for an added letter (bits 2–7 of the first) the letter.
inline constexpr std::size_t slip_bytes = 2;
inline constexpr std::size_t most_slips = 2;

struct CopiedCiphertext {
  pipeline::LettersAndRuns clean;  // the ciphertext as enciphered
  std::string bytes;               // the copy
  pipeline::LettersAndRuns copy;
  std::vector<repair::Slip> slips;  // what undoes the copy, by place in it
  bool run_lost = false;            // the slips took every letter of a run
};

// The edits that make the copy of `clean`, from the slip bytes, ordered by
// letter: at most one edit per letter, and a letter removed only where
// there is one.
inline std::vector<pipeline::LetterEdit> edits_from(const std::uint8_t* slip_data,
                                                    std::size_t letters) {
  std::vector<pipeline::LetterEdit> edits;
  std::size_t next = 0;
  for (std::size_t i = 0; i < most_slips; ++i) {
    std::uint8_t kind = slip_data[i * slip_bytes];
    if ((kind & 2) == 0) continue;
    bool lost = (kind & 1) != 0;
    std::size_t places = letters + (lost ? 0 : 1);
    if (next >= places) break;
    std::size_t letter = next + slip_data[i * slip_bytes + 1] % (places - next);
    auto code = static_cast<std::uint8_t>((kind >> 2) % letter_count);
    using Kind = pipeline::LetterEdit::Kind;
    edits.push_back({lost ? Kind::remove : Kind::insert_before, letter, code});
    next = letter + 1;
  }
  return edits;
}

// The copy of the ciphertext `cipher_bytes` with the slips that the slip
// bytes describe, and the slips that undo it.
inline CopiedCiphertext copied(const std::string& cipher_bytes, pipeline::Encoding encoding,
                               const std::uint8_t* slip_data) {
  CopiedCiphertext result;
  result.clean = pipeline::letters_and_runs(cipher_bytes, encoding);
  std::span<const std::uint8_t> clean = result.clean.codes.codes();
  std::vector<pipeline::LetterEdit> edits = edits_from(slip_data, clean.size());
  result.bytes = pipeline::with_edits(cipher_bytes, encoding, edits);
  result.copy = pipeline::letters_and_runs(result.bytes, encoding);
  std::ptrdiff_t shift = 0;  // where a letter of the ciphertext stands in the copy
  for (const pipeline::LetterEdit& edit : edits) {
    std::size_t place = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(edit.letter) + shift);
    if (edit.kind == pipeline::LetterEdit::Kind::remove) {
      // A letter that ended its run goes back at that run's end.
      std::size_t run_end = 0;
      bool ends_run = false;
      for (std::size_t run : result.clean.runs) {
        run_end += run;
        if (run_end == edit.letter + 1) ends_run = run > 1;
      }
      result.slips.push_back({repair::SlipKind::lost, place, clean[edit.letter], ends_run});
      --shift;
    } else {
      result.slips.push_back({repair::SlipKind::added, place, edit.code});
      ++shift;
    }
  }
  // Letters lost one after the other go back together: before the letter
  // at their place, or all at the end of the run before it.
  for (std::size_t i = result.slips.size(); i-- > 1;) {
    repair::Slip& before = result.slips[i - 1];
    const repair::Slip& after = result.slips[i];
    if (before.kind == repair::SlipKind::lost && after.kind == repair::SlipKind::lost &&
        before.place == after.place && after.ends_run_before) {
      before.ends_run_before = true;
    }
  }
  result.run_lost = result.copy.runs.size() < result.clean.runs.size();
  return result;
}

// `plaintext` (bytes in `encoding`) enciphered with `modul`, as bytes;
// none where the bytes are no text in that encoding.
inline std::optional<std::string> enciphered(std::string_view plaintext,
                                             pipeline::Encoding encoding, std::int32_t modul) {
  try {
    return pipeline::encode(kodieren(pipeline::decode(plaintext, encoding), modul), encoding);
  } catch (const pipeline::DecodeError&) {
    return std::nullopt;
  }
}

// The letters of `plaintext` enciphered with `modul`, written in blocks of
// `block_length` letters ("WENND EINVO RGESE").
inline std::optional<std::string> in_blocks(std::string_view plaintext, pipeline::Encoding encoding,
                                            std::int32_t modul, std::size_t block_length) {
  std::u16string letters;
  try {
    for (char16_t c : pipeline::decode(plaintext, encoding)) {
      if (in_alphabet(c)) letters += c;
    }
  } catch (const pipeline::DecodeError&) {
    return std::nullopt;
  }
  std::u16string blocks;
  std::u16string cipher = kodieren(letters, modul);
  for (std::size_t i = 0; i < cipher.size(); ++i) {
    if (i > 0 && i % block_length == 0) blocks += u' ';
    blocks += cipher[i];
  }
  return pipeline::encode(blocks, encoding);
}

}  // namespace quirvel::fuzz
