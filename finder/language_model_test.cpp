// The generator on a tiny word list and tiny texts (trigram tables, Bloom
// filter and frequency tables), read back by the same code that reads the
// compiled-in model. Runs where the build runs, on Linux.
#include "finder/language_model.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/alphabet.h"

namespace {

namespace fs = std::filesystem;
using quirvel::finder::Language;
using quirvel::finder::LanguageModel;
using quirvel::finder::LetterClass;
using quirvel::finder::Reading;
using quirvel::finder::Table;
using quirvel::finder::WordHash;

LetterClass class_of(char16_t letter) {
  return quirvel::finder::class_of_code[quirvel::alphabet.find(letter)];
}

// Classes of an ASCII word.
std::vector<LetterClass> classes(std::string_view word) {
  std::vector<LetterClass> result;
  for (char c : word) result.push_back(class_of(static_cast<char16_t>(c)));
  return result;
}

const LetterClass ae = class_of(u'ä'), ss = class_of(u'ß');

WordHash hash_of(std::string_view word) {
  WordHash hash;
  for (LetterClass c : classes(word)) hash.add(c);
  return hash;
}

class Generator : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: the tests run in parallel, and other builds too.
    std::string pattern = testing::TempDir() + "language-model-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    write("german-words", "Haus\nStraße\nÄrger\ndon't\nCafé\n");
    write("english-words", "cat\n");
    write("german-text", "das haus das haus das maus\n");
    write("english-text", "the cat the cat\n");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, std::string_view text) {
    std::ofstream(folder_ / name) << text;
  }

  // Runs the generator; its errors go to a file, so the test's output stays clean.
  int generate(bool english_text = true) {
    std::string command = "'" QUIRVEL_PYTHON "' '" QUIRVEL_GENERATOR "' --binary --german-words '" +
                          (folder_ / "german-words").string() + "' --english-words '" +
                          (folder_ / "english-words").string() + "' --german-text '" +
                          (folder_ / "german-text").string() + "' ";
    if (english_text) command += "--english-text '" + (folder_ / "english-text").string() + "' ";
    command += "'" + (folder_ / "model").string() + "' 2>'" + (folder_ / "errors").string() + "'";
    return std::system(command.c_str());
  }

  std::vector<std::uint8_t> model_bytes() {
    std::ifstream file(folder_ / "model", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  fs::path folder_;
};

TEST_F(Generator, MakesAModelOfTheWordsAndTexts) {
  ASSERT_EQ(generate(), 0);
  std::vector<std::uint8_t> bytes = model_bytes();
  LanguageModel model(bytes);

  // Haus, Straße, Ärger, don (of don't), Caf and cat; "t" and "é" are no words.
  EXPECT_EQ(model.word_count(), 6u);
  for (const std::vector<LetterClass>& word : {classes("haus"),
                                               classes("cat"),
                                               classes("don"),
                                               classes("caf"),
                                               {classes("stra")[0], 20, 18, 1, ss, 5},
                                               {ae, 18, 7, 5, 18}}) {
    EXPECT_TRUE(model.knows_word(word));
  }
  for (const std::vector<LetterClass>& word :
       {classes("maus"), classes("hau"), classes("strasse"), classes("dont")}) {
    EXPECT_FALSE(model.knows_word(word));
  }

  // "das" follows "haus" in the German stream, but words start with h or d.
  auto h = classes("h")[0], a = classes("a")[0], u = classes("u")[0], s = classes("s")[0],
       d = classes("d")[0];
  EXPECT_LT(model.cost(Table::de_stream, u, s, d), model.cost(Table::de_stream, u, s, h));
  EXPECT_LT(model.cost(Table::de_words, 0, 0, h), model.cost(Table::de_words, 0, 0, u));
  EXPECT_LT(model.cost(Table::de_words, u, s, 0), model.cost(Table::de_words, u, s, d));
  EXPECT_LT(model.cost(Table::en_words, 0, classes("t")[0], h),
            model.cost(Table::de_words, 0, classes("t")[0], h));
  EXPECT_LT(model.cost(Table::stream, h, a, u), model.cost(Table::stream, h, u, a));
  // The own text costs less than its letters shuffled.
  EXPECT_LT(model.calibration(Language::german, Reading::words).genuine,
            model.calibration(Language::german, Reading::words).shuffled);

  // The frequency tables, from the running texts' words that the word lists
  // have: "haus" is 2 of the 6 German words, "cat" 2 of the 4 English ones,
  // about 2^−2 and 2^−1, and the commonest class costs 4 bits. "das" and
  // "the" are in no word list, "maus" neither.
  EXPECT_EQ(model.frequency_bits(Language::german, hash_of("haus")), 4u);
  EXPECT_EQ(model.frequency_bits(Language::english, hash_of("cat")), 4u);
  EXPECT_TRUE(model.knows_word(hash_of("haus")));
  for (std::string_view word : {"das", "maus", "the"}) {
    EXPECT_EQ(model.frequency_bits(Language::german, hash_of(word)), 0u) << word;
    EXPECT_EQ(model.frequency_bits(Language::english, hash_of(word)), 0u) << word;
  }
  EXPECT_EQ(model.frequency_bits(Language::english, hash_of("haus")), 0u);

  bytes.pop_back();
  EXPECT_THROW(LanguageModel{bytes}, quirvel::finder::ModelError);
  bytes[0] = 'X';
  EXPECT_THROW(LanguageModel{bytes}, quirvel::finder::ModelError);
}

// The generator sorts letters into the classes the finder looks them up by.
TEST_F(Generator, HasTheFindersLetterClasses) {
  std::string command = "'" QUIRVEL_PYTHON "' '" QUIRVEL_GENERATOR "' --class-map >'" +
                        (folder_ / "classes").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(folder_ / "classes");
  std::map<char32_t, unsigned> generator_classes;  // by code point
  unsigned code_point = 0;
  unsigned letter_class = 0;
  while (file >> std::hex >> code_point >> std::dec >> letter_class) {
    generator_classes[code_point] = letter_class;
  }
  EXPECT_EQ(generator_classes.size(), quirvel::letter_count);
  for (std::size_t code = 0; code < quirvel::letter_count; ++code) {
    auto found = generator_classes.find(quirvel::alphabet[code]);
    ASSERT_NE(found, generator_classes.end()) << code;
    EXPECT_EQ(found->second, quirvel::finder::class_of_code[code]) << code;
  }
}

TEST_F(Generator, NeedsRunningTextOfBothLanguages) {
  EXPECT_NE(generate(false), 0);
  std::ifstream errors(folder_ / "errors");
  std::string message(std::istreambuf_iterator<char>(errors), {});
  EXPECT_NE(message.find("running German and English text is needed"), std::string::npos)
      << message;
}

TEST(BuiltinLanguageModel, KnowsCommonWordsOfBothLanguages) {
  const LanguageModel& model = quirvel::finder::builtin_language_model();
  EXPECT_GT(model.word_count(), 300000u);
  for (std::string_view word : {"und", "haus", "zeitung", "the", "because", "houses"}) {
    EXPECT_TRUE(model.knows_word(classes(word))) << word;
  }
  EXPECT_FALSE(model.knows_word(classes("qxvbrt")));
  // Function words are common in the manual pages; a rarer word costs more.
  unsigned und = model.frequency_bits(Language::german, hash_of("und"));
  unsigned the = model.frequency_bits(Language::english, hash_of("the"));
  EXPECT_GT(und, 0u);
  EXPECT_LE(und, 8u);
  EXPECT_GT(the, 0u);
  EXPECT_LE(the, 8u);
  EXPECT_GT(model.frequency_bits(Language::german, hash_of("datei")), und);
}

}  // namespace
