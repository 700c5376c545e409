// The generator on a tiny word list and tiny texts, read back by the same
// code that reads the compiled-in model. Runs where the build runs, on Linux.
#include "finder/language_model.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quirvel::finder::Klasse;
using quirvel::finder::LanguageModel;
using quirvel::finder::Tabelle;

// Classes of a lower-case ASCII word.
std::vector<Klasse> klassen(std::string_view wort) {
  std::vector<Klasse> result;
  for (char c : wort) result.push_back(static_cast<Klasse>(c - 'a' + 1));
  return result;
}

constexpr Klasse ae = 27, ss = 30;

class Generator : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: the tests run in parallel, and other builds too.
    std::string pattern = testing::TempDir() + "language-model-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    write("woerter", "Haus\nStraße\nÄrger\ndon't\nCafé\n");
    write("words", "cat\n");
    write("deutsch", "das haus das haus das maus\n");
    write("englisch", "the cat the cat\n");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, std::string_view text) { std::ofstream(folder_ / name) << text; }

  // Runs the generator; its errors go to a file, so the test's output stays clean.
  int generate(bool english_text = true) {
    std::string command = "'" QUIRVEL_PYTHON "' '" QUIRVEL_GENERATOR "' --binary --german-words '" +
                          (folder_ / "woerter").string() + "' --english-words '" + (folder_ / "words").string() +
                          "' --german-text '" + (folder_ / "deutsch").string() + "' ";
    if (english_text) command += "--english-text '" + (folder_ / "englisch").string() + "' ";
    command += "'" + (folder_ / "modell").string() + "' 2>'" + (folder_ / "errors").string() + "'";
    return std::system(command.c_str());
  }

  std::vector<std::uint8_t> model_bytes() {
    std::ifstream file(folder_ / "modell", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  fs::path folder_;
};

TEST_F(Generator, MakesAModelOfTheWordsAndTexts) {
  ASSERT_EQ(generate(), 0);
  std::vector<std::uint8_t> bytes = model_bytes();
  LanguageModel modell(bytes);

  // Haus, Straße, Ärger, don (of don't), Caf and cat; "t" and "é" are no words.
  EXPECT_EQ(modell.wortanzahl(), 6u);
  for (const std::vector<Klasse>& wort :
       {klassen("haus"), klassen("cat"), klassen("don"), klassen("caf"),
        {klassen("stra")[0], 20, 18, 1, ss, 5}, {ae, 18, 7, 5, 18}}) {
    EXPECT_TRUE(modell.kennt_wort(wort));
  }
  for (const std::vector<Klasse>& wort : {klassen("maus"), klassen("hau"), klassen("strasse"), klassen("dont")}) {
    EXPECT_FALSE(modell.kennt_wort(wort));
  }

  // "das" follows "haus" in the German stream, but words start with h or d.
  auto h = klassen("h")[0], a = klassen("a")[0], u = klassen("u")[0], s = klassen("s")[0], d = klassen("d")[0];
  EXPECT_LT(modell.kosten(Tabelle::deutsch_strom, u, s, d), modell.kosten(Tabelle::deutsch_strom, u, s, h));
  EXPECT_LT(modell.kosten(Tabelle::deutsch_woerter, 0, 0, h), modell.kosten(Tabelle::deutsch_woerter, 0, 0, u));
  EXPECT_LT(modell.kosten(Tabelle::deutsch_woerter, u, s, 0), modell.kosten(Tabelle::deutsch_woerter, u, s, d));
  EXPECT_LT(modell.kosten(Tabelle::englisch_woerter, 0, klassen("t")[0], h),
            modell.kosten(Tabelle::deutsch_woerter, 0, klassen("t")[0], h));
  EXPECT_LT(modell.kosten(Tabelle::strom, h, a, u), modell.kosten(Tabelle::strom, h, u, a));
  // The own text costs less than its letters shuffled.
  EXPECT_LT(modell.eichung(Tabelle::deutsch_woerter).sprache, modell.eichung(Tabelle::deutsch_woerter).zufall);

  bytes.pop_back();
  EXPECT_THROW(LanguageModel{bytes}, quirvel::finder::ModelError);
  bytes[0] = 'X';
  EXPECT_THROW(LanguageModel{bytes}, quirvel::finder::ModelError);
}

TEST_F(Generator, NeedsRunningTextOfBothLanguages) {
  EXPECT_NE(generate(false), 0);
  std::ifstream errors(folder_ / "errors");
  std::string message(std::istreambuf_iterator<char>(errors), {});
  EXPECT_NE(message.find("running German and English text is needed"), std::string::npos) << message;
}

TEST(EingebautesSprachmodell, KnowsCommonWordsOfBothLanguages) {
  const LanguageModel& modell = quirvel::finder::builtin_language_model();
  EXPECT_GT(modell.wortanzahl(), 300000u);
  for (std::string_view wort : {"und", "haus", "zeitung", "the", "because", "houses"}) {
    EXPECT_TRUE(modell.kennt_wort(klassen(wort))) << wort;
  }
  EXPECT_FALSE(modell.kennt_wort(klassen("qxvbrt")));
}

}  // namespace
