/*
 * Keeps an indexed triangle mesh in GL buffers and draws many instances of it in one call. The
 * vertex array records the attribute layout and the index buffer, so the caller binds it and sets
 * its per-instance attributes before drawing.
 */
#include "frontend/gpu_mesh.h"

#include <cstddef>

namespace pl {

GpuMesh::~GpuMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const MeshData& d) {
  // The GL names are made once; a later upload refills the same buffers.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
               d.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint16_t)),
               d.indices.data(), GL_STATIC_DRAW);
  count_ = static_cast<GLsizei>(d.indices.size());
  glBindVertexArray(0);
}

void GpuMesh::drawInstanced(GLsizei instances) const {
  if (count_ == 0 || instances <= 0) return;
  // The null pointer means offset 0 in the index buffer held by the bound vertex array.
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_SHORT, nullptr, instances);
}

}  // namespace pl
