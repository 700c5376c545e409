#include "pipeline/chunked_output.h"

#include <algorithm>
#include <utility>

namespace quirvel::pipeline {

ChunkedOutput::ChunkedOutput(Sink sink, std::size_t chunk_size)
    : sink_(std::move(sink)),
      chunk_size_(chunk_size),
      // As make_unique_for_overwrite, which the web build's C++ library lacks.
      buffer_(new char[chunk_size]) {}

char* ChunkedOutput::reserve(std::size_t size) {
  if (chunk_size_ - used_ < size) flush();
  return buffer_.get() + used_;
}

// Whole chunks go to the sink from where they lie, without a copy.
void ChunkedOutput::append(std::string_view bytes) {
  if (bytes.size() >= chunk_size_) {
    flush();
    for (; bytes.size() >= chunk_size_; bytes.remove_prefix(chunk_size_)) {
      sink_(bytes.substr(0, chunk_size_));
    }
  }
  while (!bytes.empty()) {
    std::size_t piece = std::min(bytes.size(), chunk_size_);
    char* place = reserve(piece);
    std::copy_n(bytes.data(), piece, place);
    commit(place + piece);
    bytes.remove_prefix(piece);
  }
}

void ChunkedOutput::flush() {
  if (used_ == 0) return;
  // Emptied first: after a failed write the bytes are not offered again.
  std::size_t size = std::exchange(used_, 0);
  sink_({buffer_.get(), size});
}

}  // namespace quirvel::pipeline
