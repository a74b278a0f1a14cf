/*
 * Turns shadow casters into soft dark discs on the ground and draws them in one instanced call. A
 * frame runs begin(), then add() per caster, which works out the disc's size and strength on the
 * CPU, then draw(), which streams the list to the GPU. init() must have succeeded before anything
 * is drawn.
 */
#include "frontend/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace pl {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aCorner;
layout(location = 2) in vec4 aCentreRadius;
layout(location = 3) in float aAlpha;
uniform mat4 uViewProjection;
out vec2 vUv;
out float vAlpha;
void main() {
  vec3 world = aCentreRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * (2.0 * aCentreRadius.w);
  vUv = aCorner.xy * 2.0;
  vAlpha = aAlpha;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength holds out to 0.35 of the radius and reaches zero at 1, so the quad's corners are
// discarded and a disc remains.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in float vAlpha;
out vec4 fragColor;
void main() {
  float r = length(vUv);
  float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, r));
  if (a <= 0.002) discard;
  fragColor = vec4(0.0, 0.02, 0.0, a);
}
)";

}  // namespace

bool ShadowPass::init() {
  if (!program_.build("shadow", kVertex, kFragment)) return false;
  viewProjection_ = program_.uniform("uViewProjection");
  quad_.upload(makeQuadMesh());
  blobs_.reserve(128);
  return true;
}

void ShadowPass::add(const Vec3& bottom, float radius) {
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(bottom.y)) return;
  const float height = std::max(bottom.y - kGroundHeight, 0.0f);
  // For radius 0.5 at height 1 this gives 0.5 * (1 - 1/3) = 0.33, with a spread of 0.625; from a
  // height of six radii there is no shadow.
  const float alpha = 0.5f * std::clamp(1.0f - height / (6.0f * radius), 0.0f, 1.0f);
  if (alpha <= 0) return;
  // Higher casters throw a wider, fainter shadow.
  const float spread = radius * (1.0f + std::min(height / (4.0f * radius), 1.0f) * 0.5f);
  blobs_.push_back({Vec4(bottom.x, kGroundHeight + 0.002f, bottom.z, spread), alpha});
}

// Empties the list before and after, so it must not run between a frame's add() calls and its
// draw().
void ShadowPass::warmUp(const RenderView& view) {
  begin();
  add(Vec3(0, 0, 0), 1.0f);
  draw(view);
  begin();
}

void ShadowPass::draw(const RenderView& view) {
  if (blobs_.empty()) return;
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  quad_.bind();
  // The attribute pointers below capture the buffer bound at that moment, so the fill comes first.
  instances_.fill(blobs_.data(), blobs_.size() * sizeof(Blob));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Blob), reinterpret_cast<void*>(offsetof(Blob, centreRadius)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Blob), reinterpret_cast<void*>(offsetof(Blob, alpha)));
  glVertexAttribDivisor(3, 1);
  glEnable(GL_DEPTH_TEST);
  // Depth is tested but not written, so overlapping blobs blend instead of hiding each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  quad_.drawInstanced(static_cast<GLsizei>(blobs_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace pl
