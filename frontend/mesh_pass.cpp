#include "frontend/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "frontend/patterns.h"

#include <glm/gtc/type_ptr.hpp>

namespace pl {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aSecondary;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aSpan;
uniform mat4 uViewProjection;
uniform vec3 uSun;
uniform vec3 uCamera;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec4 vSecondary;
flat out vec4 vParams;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // A band of a plane: its near and far edges are picked, not worked out, so that bands which
  // meet share their edge to the last bit and no crack opens between them.
  vec3 p = aPosition;
  if (aSpan.z > 0.5) p.z = aPosition.z > 0.0 ? aSpan.y : aSpan.x;
  vec4 world = model * vec4(p, 1.0);
  mat3 m = mat3(model);
  // The cofactor matrix turns normals as the inverse transpose does, up to a scale.
  mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float det = dot(m[0], cof[0]);
  vNormal = cof * aNormal * sign(det);
  // Lit per corner: the pitch and the boxes are flat, so this is exact where most pixels are,
  // and on the rounded shapes a sixteenth of a turn apart it cannot be told from per pixel.
  vec3 n = normalize(vNormal);
  // A plane is seen from both sides and lit on the side the camera sees.
  if (aParams.w > 0.5 && dot(n, uCamera - world.xyz) < 0.0) n = -n;
  float diffuse = max(dot(n, uSun), 0.0);
  vec3 ambient = mix(vec3(0.42, 0.40, 0.38), vec3(0.62, 0.66, 0.75), n.y * 0.5 + 0.5);
  vLight = aParams.z > 0.5 ? vec3(1.0) : ambient + diffuse * vec3(0.62, 0.60, 0.55);
  vWorld = world.xyz;
  vLocal = p;
  vColor = aColor;
  vSecondary = aSecondary;
  vParams = aParams;
  gl_Position = uViewProjection * world;
}
)";

// One program per family of patterns (VARIANT picks it): a software rasteriser shades every
// branch of a shader for every pixel, whatever the pattern of the shape, so the pitch and the
// plain shapes that cover most of the picture must not carry the others' work.
//   PLAIN    the lit colour
//   BANDS    stripes and checkers on the world x–z grid, looked up in a 2×2 checker texture
//   SURFACE  the small shapes' own-frame patterns: dots, the ball's patches and the kits
//   CROWD    rows of spectators
//   NET      strings with holes cut between them (the one that discards, so drawn last)
const char* kFragmentBody = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec4 vSecondary;
flat in vec4 vParams;
uniform sampler2D uChecker;
out vec4 fragColor;

#if VARIANT == CROWD
float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
#endif

#if VARIANT == CROWD || VARIANT == NET
// The two world axes across the face, picked from the normal's strongest axis.
vec2 faceCoords() {
  vec3 a = abs(vNormal);
  if (a.y >= a.x && a.y >= a.z) return vWorld.xz;
  if (a.x >= a.z) return vec2(vWorld.z, vWorld.y);
  return vWorld.xy;
}
#endif

void main() {
  float scale = vParams.y;
  vec4 base = vColor;
#if VARIANT == BANDS
  // Texel (column + row) mod 2: stripes read column 0 only, checkers both.
  int pattern = int(vParams.x + 0.5);
  vec2 cell = vec2(pattern == 2 ? vWorld.x : 0.0, vWorld.z) * (scale * 0.5);
  base = mix(vColor, vSecondary, texture(uChecker, cell).r);
#elif VARIANT == SURFACE
  int pattern = int(vParams.x + 0.5);
  if (pattern == 3) {
    vec3 f = fract(vLocal * scale) - 0.5;
    base = length(f) < 0.3 ? vSecondary : vColor;
  } else if (pattern == 4) {
    // The twelve patches sit on the corners of an icosahedron (six axes, both ways).
    vec3 d = normalize(vLocal);
    const float p = 1.618034;
    float m = 0.0;
    m = max(m, abs(dot(d, normalize(vec3(0.0, 1.0, p)))));
    m = max(m, abs(dot(d, normalize(vec3(0.0, 1.0, -p)))));
    m = max(m, abs(dot(d, normalize(vec3(1.0, p, 0.0)))));
    m = max(m, abs(dot(d, normalize(vec3(1.0, -p, 0.0)))));
    m = max(m, abs(dot(d, normalize(vec3(p, 0.0, 1.0)))));
    m = max(m, abs(dot(d, normalize(vec3(-p, 0.0, 1.0)))));
    base = m > 0.93 ? vSecondary : (m > 0.915 ? mix(vColor, vSecondary, 0.6) : vColor);
  } else {
    // Kit patterns in the shape's own frame, so they stay on the shirt as it turns.
    vec3 l = vLocal;
    float on = 0.0;
    if (pattern == 7) on = mod(floor(l.y * scale), 2.0);
    else if (pattern == 8) on = mod(floor(l.x * scale + 0.5), 2.0);
    else if (pattern == 9) on = step(0.0, l.x);
    else if (pattern == 10) on = step(abs(l.x + l.y * 0.45), 0.11);
    else if (pattern == 11) on = step(abs(l.y - 0.05 - abs(l.x) * 1.1), 0.1) * step(0.0, l.z);
    else if (pattern == 12) on = mod(floor(l.x * scale) + floor(l.y * scale), 2.0);
    base = mix(vColor, vSecondary, on);
  }
#elif VARIANT == CROWD
  vec2 c = faceCoords() * scale;
  vec2 cell = floor(c);
  vec2 f = fract(c);
  float h = hash(cell);
  vec3 shirt = mix(vColor.rgb, vSecondary.rgb, h) * (0.75 + 0.25 * hash(cell + 17.0));
  vec3 col = vColor.rgb * 0.3;
  if (length(f - vec2(0.5, 0.72)) < 0.18) col = vec3(0.93, 0.76, 0.62) * (0.8 + 0.2 * h);
  else if (f.y < 0.55 && abs(f.x - 0.5) < 0.3) col = shirt;
  base = vec4(col, vColor.a);
#elif VARIANT == NET
  vec2 f = fract(faceCoords() * scale);
  if (max(step(f.x, 0.14), step(f.y, 0.14)) < 0.5) discard;
#endif
  fragColor = vec4(base.rgb * vLight, base.a);
}
)";

constexpr const char* kVariantNames[] = {"PLAIN", "BANDS", "SURFACE", "CROWD", "NET"};

// The benchmarks' floor: the same draws in their flat colour, nothing worked out per pixel.
const char* kFlatFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr GLuint kFirstInstanceAttribute = 2;
constexpr int kInstanceVec4s = 8;
constexpr size_t kMostBands = 512;  // more bands than this on one plane: the texture draws them

int variantOf(const MeshInstance& m) {
  switch (static_cast<Pattern>(static_cast<int>(m.params.x + 0.5f))) {
    case Pattern::None: return MeshPass::kPlain;
    case Pattern::Stripes:
    case Pattern::Checker: return MeshPass::kBands;
    case Pattern::Crowd: return MeshPass::kCrowd;
    case Pattern::Net: return MeshPass::kNet;
    default: return MeshPass::kSurface;
  }
}

}  // namespace

MeshPass::~MeshPass() {
  if (checker_) glDeleteTextures(1, &checker_);
}

bool MeshPass::init() {
  for (int step = 0; step < kInitSteps; ++step)
    if (!initStep(step)) return false;
  return true;
}

bool MeshPass::initStep(int step) {
  if (step < kVariants) {
    const int v = step;
    std::string source = "#version 300 es\n";
    for (int d = 0; d < kVariants; ++d) source += "#define " + std::string(kVariantNames[d]) + " " + std::to_string(d) + "\n";
    source += "#define VARIANT " + std::to_string(v) + "\n";
    source += kFragmentBody;
    if (!programs_[v].build(std::string("mesh ") + kVariantNames[v], kVertex, source.c_str())) return false;
    viewProjection_[v] = programs_[v].uniform("uViewProjection");
    sun_[v] = programs_[v].uniform("uSun");
    camera_[v] = programs_[v].uniform("uCamera");
    return true;
  }
  programs_[kBands].use();
  glUniform1i(programs_[kBands].uniform("uChecker"), 0);
  // Read with nearest texels and repeated, so a band's edge falls where the grid's line does.
  const uint8_t checker[4] = {0, 255, 255, 0};
  glGenTextures(1, &checker_);
  glBindTexture(GL_TEXTURE_2D, checker_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 2, 2, 0, GL_RED, GL_UNSIGNED_BYTE, checker);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  for (int k = 0; k < kKinds; ++k) {
    meshes_[k].upload(makePrimitiveMesh(static_cast<PrimitiveKind>(k)));
    for (int v = 0; v < kVariants; ++v) opaque_[v][k].reserve(v == kPlain ? 256 : 32);
  }
  opaque_[kPlain][static_cast<int>(PrimitiveKind::Plane)].reserve(kMostBands * 2);
  transparent_.reserve(256);
  order_.reserve(256);
  staging_.reserve(2048);
  return true;
}

void MeshPass::begin() {
  for (auto& variant : opaque_)
    for (auto& v : variant) v.clear();
  transparent_.clear();
  order_.clear();
  opaqueSorted_ = transparentSorted_ = false;
}

// A plane striped across world z whose local x runs across the stripes (not turned about the
// vertical) is drawn as one plain band per stripe: the stripes cost no more per pixel than a
// plain colour. False when the plane does not lie so.
bool MeshPass::addBands(const MeshInstance& plane) {
  const Mat4& m = plane.model;
  const float scale = plane.params.y;
  if (m[0].z != 0.0f || m[2].z == 0.0f || !(scale > 0.0f) || !std::isfinite(scale)) return false;
  // World z along the plane's local z: z(l) = m[3].z + m[2].z * l, for l from -0.5 to 0.5.
  const float z0 = m[3].z - 0.5f * m[2].z, z1 = m[3].z + 0.5f * m[2].z;
  const float first = std::floor(std::min(z0, z1) * scale), last = std::floor(std::max(z0, z1) * scale);
  if (!std::isfinite(first) || !std::isfinite(last) || last - first >= static_cast<float>(kMostBands)) return false;
  const auto local = [&](float z) { return std::clamp((z - m[3].z) / m[2].z, -0.5f, 0.5f); };
  auto& out = opaque_[kPlain][static_cast<int>(PrimitiveKind::Plane)];
  for (float band = first; band <= last; band += 1.0f) {
    // Both bands at an edge work it out from the same number, so they meet exactly.
    float a = local(band / scale), b = local((band + 1.0f) / scale);
    if (a > b) std::swap(a, b);
    if (!(a < b)) continue;
    MeshInstance& s = out.emplace_back(plane);
    s.color = std::fmod(std::abs(band), 2.0f) == 1.0f ? plane.secondary : plane.color;
    s.params.x = static_cast<float>(Pattern::None);
    s.params.w = 1.0f;  // lit on the side seen
    s.span = Vec4(a, b, 1.0f, 0.0f);
  }
  return true;
}

void MeshPass::add(PrimitiveKind kind, const MeshInstance& instance, MeshLayer layer, float depth) {
  const int k = static_cast<int>(kind);
  if (k <= 0 || k >= kKinds) return;
  if (kind == PrimitiveKind::Plane && layer == MeshLayer::Opaque &&
      static_cast<int>(instance.params.x + 0.5f) == static_cast<int>(Pattern::Stripes) && addBands(instance))
    return;
  const int variant = variantOf(instance);
  MeshInstance& m = layer == MeshLayer::Opaque ? opaque_[variant][k].emplace_back(instance) : transparent_.emplace_back(instance);
  m.params.w = kind == PrimitiveKind::Plane ? 1.0f : 0.0f;  // lit on the side seen
  if (layer == MeshLayer::Transparent)
    order_.push_back({depth, kind, variant, static_cast<uint32_t>(transparent_.size() - 1)});
}

void MeshPass::warmUp(const RenderView& view, Variant variant, MeshLayer layer) {
  // A pattern of each family, in the order of Variant.
  constexpr Pattern kFamily[kVariants] = {Pattern::None, Pattern::Checker, Pattern::Dots, Pattern::Crowd, Pattern::Net};
  begin();
  MeshInstance shape;
  shape.params.x = static_cast<float>(kFamily[variant]);
  add(PrimitiveKind::Box, shape, layer, 0);
  if (layer == MeshLayer::Opaque) drawOpaque(view);
  else drawTransparent(view);
  begin();
}

size_t MeshPass::instanceCount() const {
  size_t n = transparent_.size();
  for (auto& variant : opaque_)
    for (auto& v : variant) n += v.size();
  return n;
}

void MeshPass::upload(const std::vector<MeshInstance>& instances) {
  instances_.fill(instances.data(), instances.size() * sizeof(MeshInstance));
}

void MeshPass::drawRange(PrimitiveKind kind, size_t first, size_t count) {
  const GpuMesh& mesh = meshes_[static_cast<int>(kind)];
  if (count == 0 || mesh.empty()) return;
  mesh.bind();
  instances_.bind();
  // GLES 3.0 has no base instance: the instance attributes start at the range instead.
  const size_t base = first * sizeof(MeshInstance);
  for (int i = 0; i < kInstanceVec4s; ++i) {
    GLuint loc = kFirstInstanceAttribute + static_cast<GLuint>(i);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + static_cast<size_t>(i) * sizeof(Vec4)));
    glVertexAttribDivisor(loc, 1);
  }
  // A plane has one side; it is seen from both (a net, a wall).
  if (kind == PrimitiveKind::Plane) glDisable(GL_CULL_FACE);
  mesh.drawInstanced(static_cast<GLsizei>(count));
  if (kind == PrimitiveKind::Plane) glEnable(GL_CULL_FACE);
}

bool MeshPass::setFlat(bool on) {
  if (on && !flat_.id() && !flat_.build("mesh flat", kVertex, kFlatFragment)) return false;
  flatOn_ = on;
  return true;
}

void MeshPass::setup(const RenderView& view, int variant) {
  if (flatOn_) {
    flat_.use();
    glUniformMatrix4fv(flat_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    return;
  }
  programs_[variant].use();
  glUniformMatrix4fv(viewProjection_[variant], 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(sun_[variant], 1, glm::value_ptr(kSunDirection));
  glUniform3fv(camera_[variant], 1, glm::value_ptr(view.cameraPosition));
  if (variant == kBands) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, checker_);
  }
}

void MeshPass::drawOpaque(const RenderView& view) {
  // Nearest first, so that what stands behind fails the depth test before it is shaded.
  const auto nearer = [&](const MeshInstance& a, const MeshInstance& b) {
    return glm::dot(Vec3(a.model[3]) - view.cameraPosition, view.cameraForward) <
           glm::dot(Vec3(b.model[3]) - view.cameraPosition, view.cameraForward);
  };
  staging_.clear();
  size_t start[kVariants][kKinds];
  for (int v = 0; v < kVariants; ++v)
    for (int k = 0; k < kKinds; ++k) {
      if (!opaqueSorted_) std::sort(opaque_[v][k].begin(), opaque_[v][k].end(), nearer);
      start[v][k] = staging_.size();
      staging_.insert(staging_.end(), opaque_[v][k].begin(), opaque_[v][k].end());
    }
  opaqueSorted_ = true;
  if (staging_.empty()) return;
  upload(staging_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  // The net, which discards, comes last: until then the driver may reject hidden pixels early.
  for (int v = 0; v < kVariants; ++v) {
    bool set = false;
    for (int k = 1; k < kKinds; ++k) {
      if (opaque_[v][k].empty()) continue;
      if (!set) setup(view, v);
      set = true;
      drawRange(static_cast<PrimitiveKind>(k), start[v][k], opaque_[v][k].size());
    }
  }
  glBindVertexArray(0);
}

void MeshPass::drawTransparent(const RenderView& view) {
  if (order_.empty()) return;
  if (!transparentSorted_)
    std::sort(order_.begin(), order_.end(), [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
  transparentSorted_ = true;
  staging_.clear();
  for (const Transparent& t : order_) staging_.push_back(transparent_[t.index]);
  upload(staging_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  // Runs of one kind and one program, in depth order, share a draw.
  size_t first = 0;
  for (size_t i = 1; i <= order_.size(); ++i)
    if (i == order_.size() || order_[i].kind != order_[first].kind || order_[i].variant != order_[first].variant) {
      setup(view, order_[first].variant);
      drawRange(order_[first].kind, first, i - first);
      first = i;
    }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace pl
