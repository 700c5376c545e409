// What a writer hands a ChunkedOutput, collected into one string, for tests
// that compare a written answer with the text it should be.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pipeline/chunked_output.h"

namespace quirvel::pipeline {

inline std::string written(const std::function<void(ChunkedOutput&)>& write) {
  std::string bytes;
  ChunkedOutput output([&](std::string_view chunk) { bytes += chunk; });
  write(output);
  output.flush();
  return bytes;
}

}  // namespace quirvel::pipeline
