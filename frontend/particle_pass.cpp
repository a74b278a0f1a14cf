/*
 * Gathers the particles of a frame's effects into one list and draws them as instances of a single
 * quad, which the vertex shader turns to face the camera. begin comes before the adds and end
 * after them, because the seen marks set in between decide which trails keep their slot. Drawing
 * leaves the list as it is, and init has to succeed first.
 */
#include "frontend/particle_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/transform.h"
#include "platform/render/particle_effect.h"

namespace pl {

namespace {

// Attributes 2 to 4 must match the layout set in draw. Spin turns the corner but not vUv, so the
// shape turns along with its quad.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aCorner;
layout(location = 2) in vec4 aCentreSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aShapeSpin;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
flat out float vShape;
void main() {
  float c = cos(aShapeSpin.y), s = sin(aShapeSpin.y);
  vec2 corner = mat2(c, s, -s, c) * aCorner.xy;
  vec3 world = aCentreSize.xyz + (uRight * corner.x + uUp * corner.y) * aCentreSize.w;
  vUv = aCorner.xy * 2.0;
  vColor = aColor;
  vShape = aShapeSpin.x;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The branch numbers are those of ParticleShape, with Soft taking the last branch. k scales colour
// and alpha alike, which keeps the result premultiplied.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in float vShape;
out vec4 fragColor;
void main() {
  float r = length(vUv);
  int shape = int(vShape + 0.5);
  float k;
  vec3 shade = vec3(1.0);
  if (shape == 1) {
    // A coin seen turning: a disc with a darker rim and a bright face.
    k = 1.0 - smoothstep(0.85, 0.95, r);
    shade = r > 0.7 ? vec3(0.75) : vec3(1.0 + 0.2 * (vUv.y));
  } else if (shape == 2) {
    float star = min(abs(vUv.x), abs(vUv.y)) * 6.0 + r;
    k = 1.0 - smoothstep(0.3, 1.0, star);
  } else if (shape == 4) {
    // A paper flake: a small oblong.
    k = step(abs(vUv.x), 0.9) * step(abs(vUv.y), 0.45);
  } else if (shape == 3) {
    float wobble = 0.08 * sin(atan(vUv.y, vUv.x) * 5.0);
    k = 1.0 - smoothstep(0.35, 1.0 + wobble, r);
  } else {
    k = 1.0 - smoothstep(0.0, 1.0, r);
    k *= k;
  }
  if (k <= 0.002) discard;
  fragColor = vec4(vColor.rgb * shade * k, vColor.a * k);
}
)";

}  // namespace

bool ParticlePass::init() {
  if (!program_.build("particles", kVertex, kFragment)) return false;
  viewProjection_ = program_.uniform("uViewProjection");
  right_ = program_.uniform("uRight");
  up_ = program_.uniform("uUp");
  quad_.upload(makeQuadMesh());
  particles_.reserve(2048);
  return true;
}

void ParticlePass::begin() {
  particles_.clear();
  for (Trail& t : trails_) t.seen = false;
}

TrailHistory* ParticlePass::trailFor(const ParticleEffect& e) {
  const uint32_t index = e.slotIndex(), generation = e.slotGeneration();
  Trail* free = nullptr;
  // The whole table is searched before a free slot is taken, as the effect's own may lie further
  // on. Comparing the generation too keeps a new effect from inheriting the tail of an earlier one
  // with the same index.
  for (Trail& t : trails_) {
    if (t.index == index && t.generation == generation) return &t.history;
    if (!free && t.index == 0) free = &t;
  }
  if (!free) return nullptr;
  free->index = index;
  free->generation = generation;
  // A slot given up in end still holds its old points.
  free->history.clear();
  return &free->history;
}

void ParticlePass::add(const ParticleEffect& e) {
  // A trail that is not playing is not marked as seen either, so end frees its slot and it later
  // starts with a new tail.
  if (!e.isPlaying()) return;
  const Vec3 origin = e.transform().position();
  TrailHistory* trail = nullptr;
  if (e.kind == "trail") {
    trail = trailFor(e);
    if (trail) {
      trail->push(origin);
      for (Trail& t : trails_)
        if (&t.history == trail) t.seen = true;
    }
  }
  // The seed depends on the slot alone, so an effect keeps the same scatter from frame to frame;
  // slots 1 and 2 give 7932 and 15851.
  emitParticles(e, origin, e.slotIndex() * 7919u + 13u, trail, particles_);
}

void ParticlePass::end() {
  for (Trail& t : trails_)
    if (!t.seen) t.index = t.generation = 0;
}

void ParticlePass::warmUp(const RenderView& view) {
  particles_.clear();
  particles_.push_back(Particle{Vec3(0, 0, 0), 1.0f, Vec4(1, 1, 1, 1), 0.0f, 0.0f});
  draw(view);
  particles_.clear();
}

void ParticlePass::draw(const RenderView& view) {
  if (particles_.empty()) return;
  program_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(right_, 1, glm::value_ptr(view.cameraRight));
  glUniform3fv(up_, 1, glm::value_ptr(view.cameraUp));
  quad_.bind();
  instances_.fill(particles_.data(), particles_.size() * sizeof(Particle));
  const GLsizei stride = sizeof(Particle);
  glEnableVertexAttribArray(2);
  // Four floats starting at position take in size as well, and the pair at shape takes in spin, so
  // the order of fields in Particle matters.
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Particle, position)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Particle, color)));
  glVertexAttribDivisor(3, 1);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Particle, shape)));
  glVertexAttribDivisor(4, 1);
  glEnable(GL_DEPTH_TEST);
  // Solid shapes still hide particles, but particles, which are not sorted, do not cut holes in
  // each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Premultiplied colours: alpha 0 adds light, alpha 1 covers.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quad_.drawInstanced(static_cast<GLsizei>(particles_.size()));
  // Depth writes have to come back on, since glClear obeys the mask too and would leave the depth
  // buffer uncleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace pl
