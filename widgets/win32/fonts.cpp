#include "widgets/win32/fonts.h"

#include "unicode/utf8.h"
#include "widgets/win32/text.h"

namespace widgets {

HFONT FontCache::get(const Font& font) {
  for (const Entry& entry : fonts_) {
    if (entry.name == font.name && entry.pixel_height == font.pixel_height) {
      return entry.handle.get();
    }
  }
  // A negative height asks for that character height in pixels, without the
  // internal leading.
  FontHandle handle(CreateFontW(
      -font.pixel_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(font.name).c_str()));
  if (!handle) throw_last_error("Creating the font " + unicode::to_utf8(font.name));
  HFONT created = handle.get();
  fonts_.push_back({std::u16string(font.name), font.pixel_height, std::move(handle)});
  return created;
}

}  // namespace widgets
