// The fonts of one form, each created once and deleted with the form.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "widgets/widgets.h"
#include "widgets/win32/handles.h"

namespace widgets {

class FontCache {
 public:
  // The font of that name and pixel height, created on first use.
  HFONT get(const Font& font);

 private:
  struct Entry {
    std::u16string name;
    int pixel_height;
    FontHandle handle;
  };
  std::vector<Entry> fonts_;
};

}  // namespace widgets
