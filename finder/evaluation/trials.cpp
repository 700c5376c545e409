/*
 * Joins the texts of a folder into one string, cuts random pieces out of it and rewrites a piece
 * in the form of a ciphertext. Only piece draws from the generator, one number a call, so the
 * order of its calls decides which trials come out.
 */
#include "finder/evaluation/trials.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/alphabet.h"
#include "pipeline/text_codec.h"

namespace quirvel::evaluation {
namespace {

char16_t upper_case(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c == u'ä' || c == u'ö' || c == u'ü') return static_cast<char16_t>(c - 0x20);
  return c;
}

}  // namespace

std::u16string texts_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files.push_back(entry.path());
  }
  // The iterator's order is unspecified; sorting makes the same folder give the same string.
  std::sort(files.begin(), files.end());
  std::u16string texts;
  for (const std::filesystem::path& file : files) {
    std::ifstream input(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << input.rdbuf();
    texts += pipeline::decode(bytes.str(), pipeline::Encoding::utf8) + u"\n\n";
  }
  return texts;
}

// `texts` must hold at least one character and at least `letters` letters: a count that falls
// short starts over from the front.
std::u16string piece(std::u16string_view texts, std::size_t letters, Random& random) {
  std::size_t start = random.number(0, texts.size() - 1);
  while (start > 0 && (in_alphabet(texts[start]) || in_alphabet(texts[start - 1]))) --start;
  std::size_t end = start;
  std::size_t counted = 0;
  while (counted < letters) {
    if (end == texts.size()) {
      start = end = counted = 0;  // too near the end: from the start instead
      continue;
    }
    counted += in_alphabet(texts[end++]);
  }
  return std::u16string(texts.substr(start, end - start));
}

std::u16string in_form(std::u16string_view text, Form form) {
  if (form == Form::prose) return std::u16string(text);
  std::u16string result;
  std::size_t letters = 0;
  for (char16_t c : buchstaben_filtern(text)) {
    if (form != Form::run_together && letters > 0 && letters % 5 == 0) {
      // The separator goes before a letter, so none trails: the 6th letter gets a space, the 51st
      // a line break.
      result += letters % 50 == 0 ? u'\n' : u' ';
    }
    result += form == Form::blocks_mixed_case ? c : upper_case(c);
    ++letters;
  }
  return result;
}

double percent(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace quirvel::evaluation
