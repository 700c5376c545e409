// Writing the answers of the page's WebAssembly modules as JSON, which their
// scripts read with JSON.parse.
#pragma once

#include <string>
#include <string_view>

namespace quirvel::page {

// `text` as a JSON string. The answers' texts are valid UTF-8 (the page's
// texts are), which JSON carries as it is.
inline std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char hex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += hex[c >> 4];
      quoted += hex[c & 0xf];
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

}  // namespace quirvel::page
