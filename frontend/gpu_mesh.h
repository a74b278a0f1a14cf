#pragma once
// A mesh in GL buffers: positions and normals at attribute locations 0 and 1, with room for
// per-instance attributes that the caller points into its own buffer.
#include "frontend/gl.h"
#include "frontend/primitive_mesh.h"

namespace pl {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void upload(const MeshData& data);
  void bind() const { glBindVertexArray(vao_); }
  GLsizei indexCount() const { return count_; }
  bool empty() const { return count_ == 0; }
  void drawInstanced(GLsizei instances) const;

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace pl
