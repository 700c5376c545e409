// Output written in chunks from one reused buffer, so that a large result
// never has to be held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace quirvel::pipeline {

class ChunkedOutput {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Every full chunk, and what is left at flush(), goes to `sink`. A chunk
  // holds at least 20 bytes.
  explicit ChunkedOutput(Sink sink, std::size_t chunk_size = std::size_t{1} << 18);

  // Room for at least `size` bytes (at most the chunk size) at the returned
  // position; commit() says where the bytes written there end.
  char* reserve(std::size_t size);
  void commit(char* end) noexcept { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  // Bytes of a whole chunk or more go to the sink from where they lie, a
  // chunk at a time, after what the buffer holds.
  void append(std::string_view bytes);
  // Hands everything not yet handed on to the sink.
  void flush();

  std::size_t chunk_size() const noexcept { return chunk_size_; }

 private:
  Sink sink_;
  std::size_t chunk_size_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace quirvel::pipeline
