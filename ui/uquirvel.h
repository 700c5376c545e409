// Quirvel's main window: the plaintext memo "Klartext", the ciphertext memo
// "Geheimtext", the Modul field and the buttons "Kodieren" and "Dekodieren".
#pragma once

#include <cstdint>

#include "widgets/widgets.h"

// The window as designed: its settings and one row per control
// (form1_description.cpp).
extern const widgets::FormDescription form1_description;

class TForm1 : public widgets::Form {
 public:
  TForm1();

  widgets::Memo& memo_klar;
  widgets::Button& b_kodieren;
  widgets::Memo& memo_geheim;
  widgets::Button& b_dekodieren;
  widgets::Edit& Edit1;
  widgets::Label& Label1;
  widgets::Label& Label2;
  widgets::Label& Label3;

  // Encodes memo_klar into memo_geheim with the Modul of Edit1.
  void b_kodierenClick(widgets::Control& sender);
  // Decodes memo_geheim into memo_klar with the Modul of Edit1.
  void b_dekodierenClick(widgets::Control& sender);

 private:
  void read_modul();
};

// The program's one window.
extern TForm1* Form1;

// The Modul of the most recent click whose field text was an integer.
extern std::int32_t modul;
