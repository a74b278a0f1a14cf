/*
 * Creates its GL buffer on first bind and leaves it bound after a fill.
 */
#include "frontend/stream_buffer.h"

#include <algorithm>

namespace pl {

StreamBuffer::~StreamBuffer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::bind() {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void StreamBuffer::fill(const void* data, size_t bytes) {
  bind();
  // Fills of 100, 1000 and 500 bytes allocate 256, 1000 and 1000.
  capacity_ = std::max({bytes, capacity_, size_t(256)});
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace pl
