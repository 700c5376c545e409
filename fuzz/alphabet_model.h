// The cipher alphabet written out as ranges, apart from the program's own
// table, so that a fault in either shows up as a disagreement.
#pragma once

namespace quirvel::fuzz {

inline bool is_cipher_letter(char16_t c) {
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  switch (c) {
    case u'Ä':
    case u'Ö':
    case u'Ü':
    case u'ß':
    case u'ä':
    case u'ö':
    case u'ü':
      return true;
    default:
      return false;
  }
}

}  // namespace quirvel::fuzz
