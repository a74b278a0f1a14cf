#pragma once
// A GL array buffer refilled every frame. Each fill hands the driver fresh storage (the old
// one may still be read by draws in flight), so a refill never waits for the GPU; the
// storage only grows, to the largest fill seen.
#include <cstddef>

#include "frontend/gl.h"

namespace pl {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Binds the buffer to GL_ARRAY_BUFFER and fills it with `bytes` bytes.
  void fill(const void* data, size_t bytes);
  void bind();  // to GL_ARRAY_BUFFER, made on first use
  GLuint id() const { return buffer_; }

 private:
  GLuint buffer_ = 0;
  size_t capacity_ = 0;
};

}  // namespace pl
