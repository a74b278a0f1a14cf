#pragma once
// Line renderers as ribbons on the pitch, all in one draw.
#include <vector>

#include "frontend/gl.h"
#include "frontend/render_view.h"
#include "frontend/ribbon.h"
#include "frontend/shader.h"
#include "frontend/stream_buffer.h"

namespace pl {

class LineRenderer;

class LinePass {
 public:
  static constexpr float kLift = 0.004f;  // above the points, so the pitch does not hide it

  bool init();
  void begin() { vertices_.clear(); }
  void add(const LineRenderer& line);
  void draw(const RenderView& view);
  void warmUp(const RenderView& view);  // one ribbon drawn (see SceneRenderer::warmUp), the pass left empty
  size_t vertexCount() const { return vertices_.size(); }

 private:
  ShaderProgram program_;
  GLint viewProjection_ = -1;
  GLuint vao_ = 0;
  StreamBuffer vertexBuffer_;  // the vertex array's attributes point into it
  std::vector<RibbonVertex> vertices_;

 public:
  LinePass() = default;
  ~LinePass();
  LinePass(const LinePass&) = delete;
  LinePass& operator=(const LinePass&) = delete;
};

}  // namespace pl
