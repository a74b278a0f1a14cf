/*
 * Gathers the ribbons of many lines into one vertex list and draws them blended over the scene
 * with a single call. After init has built the program and vertex array on a current GL context, a
 * frame goes through begin, add for each line, then draw. Drawing does not empty the list; begin
 * does.
 */
#include "frontend/line_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/line_renderer.h"

namespace pl {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDash;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vDash;
void main() {
  vUv = aUv;
  vColor = aColor;
  vDash = aDash;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With a dash value of 2, u = 0.25 gives 0.5 and is painted, while u = 0.4 gives 0.8 and falls in
// the gap; 0 means a solid line. Opacity holds until |v| = 0.75 and reaches zero at 1.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vDash;
out vec4 fragColor;
void main() {
  if (vDash > 0.0 && fract(vUv.x * vDash) > 0.55) discard;
  // A soft edge and a lighter core read as a painted stroke on the grass.
  float edge = abs(vUv.y);
  float alpha = vColor.a * (1.0 - smoothstep(0.75, 1.0, edge));
  vec3 color = mix(vColor.rgb, vec3(1.0), 0.25 * (1.0 - edge));
  fragColor = vec4(color, alpha);
}
)";

const Vec4 kDefaultColor(1, 1, 1, 0.9f);

}  // namespace

LinePass::~LinePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool LinePass::init() {
  if (!program_.build("line", kVertex, kFragment)) return false;
  viewProjection_ = program_.uniform("uViewProjection");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  // Each attribute pointer records the buffer bound at that moment, so this must come before them.
  vertexBuffer_.bind();
  const GLsizei stride = sizeof(RibbonVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, dash)));
  glBindVertexArray(0);
  vertices_.reserve(4096);
  return true;
}

void LinePass::add(const LineRenderer& line) {
  const Material* m = line.material.get();
  const Vec4 color = m ? m->color : kDefaultColor;
  // A negative scale becomes 0 and so draws solid.
  const float dash = m && m->pattern == "dashes" ? std::max(m->patternScale, 0.0f) : 0.0f;
  appendRibbon(line.positions(), line.width, kLift, color, dash, vertices_);
}

// Empties the list first, so ribbons already added for a frame would be lost.
void LinePass::warmUp(const RenderView& view) {
  begin();
  appendRibbon({Vec3(0, 0, 0), Vec3(0, 0, 1)}, 0.1f, kLift, kDefaultColor, 0.0f, vertices_);
  draw(view);
  begin();
}

void LinePass::draw(const RenderView& view) {
  if (vertices_.empty()) return;
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glBindVertexArray(vao_);
  vertexBuffer_.fill(vertices_.data(), vertices_.size() * sizeof(RibbonVertex));
  glEnable(GL_DEPTH_TEST);
  // Ribbons are tested against the scene's depth but write none, so overlapping ones blend instead
  // of cutting each other out.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the ribbons' depth towards the viewer, adding to kLift against flicker
  // with the ground.
  glPolygonOffset(-1.0f, -2.0f);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  // A later depth clear would do nothing with the mask still off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace pl
