// Thousands of random steps against the real window, each compared with a
// model built from the core: typing and pasting texts, Modul texts of every
// kind the grammar knows, and clicks.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/modul.h"
#include "core/transposition.h"
#include "ui/tests/window.h"

namespace {

constexpr std::uint32_t fixed_seed = 20261215;
constexpr int steps = 3000;

// What the window should hold, kept by the core alone.
struct Model {
  std::u16string plaintext;
  std::u16string ciphertext = with_breaks(
      u"Temii nh irfsn mcs srsw ncrrlr itn\u00F6nKesam nA fsgnhb sag\u00F6lh Mdb tnetirgtceeu "
      u"auui. \n(teeleh ieoAeEsi)\n");
  std::u16string field = u"3";
  std::int32_t modul = quirvel::smallest_modul;
  std::vector<std::u16string> errors;

  // A field text that is no integer is reported and changes nothing; else
  // the source goes transformed into the target, with one line break added.
  void click(bool kodieren) {
    try {
      quirvel::ModulReading reading = quirvel::modul_lesen(field);
      modul = reading.modul;
      if (reading.korrektur) field = u"3";
    } catch (const quirvel::ConversionError&) {
      errors.push_back(u"'" + field + u"' is not a valid integer value.");
      return;
    }
    if (kodieren) {
      ciphertext = quirvel::kodieren(plaintext, modul) + std::u16string(widgets::line_break());
    } else {
      plaintext = quirvel::dekodieren(ciphertext, modul) + std::u16string(widgets::line_break());
    }
  }
};

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }

  template <typename Range>
  const auto& one_of(const Range& range) {
    return range[static_cast<std::size_t>(below(static_cast<int>(std::size(range))))];
  }

  // Letters that move, and characters that keep their place: umlauts, a
  // no-break space, characters outside Windows-1252, an emoji, line breaks.
  std::u16string text() {
    static const std::u16string_view pieces[] = {
        u"a",      u"z",      u"Q",      u"0",          u"9",  u"\u00E4", u"\u00D6", u"\u00DC",
        u"\u00DF", u" ",      u" ",      u".",          u"!",  u"\u00A0", u"\t",     u"\u00E9",
        u"\u20AC", u"\u0416", u"\u4E2D", u"\U0001F600", u"\n", u"\n"};
    std::u16string text;
    for (int length = below(40); length > 0; --length) text += one_of(pieces);
    return with_breaks(text);
  }

  // Moduls valid, hexadecimal, below 3, out of range, with spaces, and texts
  // that are no integer, the empty one included.
  std::u16string modul_text() {
    static const std::u16string_view texts[] = {
        u"3",          u"4",   u"5",         u"7",           u"12",        u"1000",
        u"2147483647", u"$A",  u"x1F",       u"0X0c",        u"$7FFFFFFF", u"2",
        u"0",          u"-7",  u"$FFFFFFFF", u"-2147483648", u"  5",       u"+4",
        u"007",        u"",    u"abc",       u"3.5",         u"12 ",       u"1 2",
        u"2147483648", u"-$3", u"\u00A03",   u"\u0663",      u"$",         u"0x",
        u"\U0001F600"};
    if (below(3) == 0) {
      int value = below(40) - 10;
      std::u16string digits;
      for (char digit : std::to_string(value)) digits += static_cast<char16_t>(digit);
      return digits;
    }
    return std::u16string(one_of(texts));
  }

 private:
  std::mt19937 engine_;
};

std::string differences(const TForm1& form, const Model& model,
                        const std::vector<std::u16string>& errors) {
  std::string found;
  auto compare = [&found](const char* what, std::u16string_view shown, std::u16string_view kept) {
    if (shown != kept) {
      found += std::string(what) + " is \"" + printable(shown) + "\", the model says \"" +
               printable(kept) + "\"\n";
    }
  };
  compare("memo_klar", form.memo_klar.text(), model.plaintext);
  compare("memo_geheim", form.memo_geheim.text(), model.ciphertext);
  compare("Edit1", form.Edit1.text(), model.field);
  if (modul != model.modul) {
    found += "modul is " + std::to_string(modul) + ", the model says " +
             std::to_string(model.modul) + "\n";
  }
  if (errors != model.errors) {
    found += "the error display got " + std::to_string(errors.size()) + " messages, the model " +
             std::to_string(model.errors.size()) + "\n";
  }
  return found;
}

TEST_F(Window, RandomStepsFollowTheModel) {
  Random random(fixed_seed);
  Model model;
  for (int step = 0; step < steps; ++step) {
    std::string action;
    switch (random.below(8)) {
      case 0: {  // pasting over the plaintext
        model.plaintext = random.text();
        form.memo_klar.set_text(model.plaintext);
        action = "memo_klar = \"" + printable(model.plaintext) + "\"";
        break;
      }
      case 1: {  // typing on at the end of the plaintext
        std::u16string more = random.text();
        model.plaintext += more;
        form.memo_klar.set_text(form.memo_klar.text() + more);
        action = "memo_klar += \"" + printable(more) + "\"";
        break;
      }
      case 2: {  // pasting over the ciphertext
        model.ciphertext = random.text();
        form.memo_geheim.set_text(model.ciphertext);
        action = "memo_geheim = \"" + printable(model.ciphertext) + "\"";
        break;
      }
      case 3:
      case 4: {
        model.field = random.modul_text();
        form.Edit1.set_text(model.field);
        action = "Edit1 = \"" + printable(model.field) + "\"";
        break;
      }
      case 5:
      case 6:
        model.click(true);
        form.b_kodieren.click();
        action = "Kodieren";
        break;
      default:
        model.click(false);
        form.b_dekodieren.click();
        action = "Dekodieren";
        break;
    }
    std::string found = differences(form, model, errors);
    if (!found.empty()) {
      FAIL() << "seed " << fixed_seed << ", step " << step << " (" << action << "):\n" << found;
    }
  }
}

}  // namespace
