/*
 * Builds the vertices and indices of the primitive shapes. The shape functions hand points and
 * outward normals to a Builder, which orders each triangle from those normals, so they need not
 * care about winding but must get the normals right. Vertices are repeated where two surfaces meet
 * at a sharp edge, so each side keeps its own normal. The billboard quad skips the Builder and
 * lists its indices directly.
 */
#include "frontend/primitive_mesh.h"

#include <cmath>

namespace pl {

namespace {

constexpr int kSegments = 16;  // around the y axis
// Must stay even: roundedBody finds the equator where 2 * r equals kRings, here at r = 6, and a
// capsule needs that row twice for its straight side.
constexpr int kRings = 12;     // pole to pole of a sphere

class Builder {
 public:
  explicit Builder(MeshData& m) : m_(m) {}
  // Takes a normal of any length but zero. Indices have 16 bits, so a mesh can hold at most 65536
  // vertices; the capsule here has 14 rows of 17, or 238.
  uint16_t vertex(Vec3 p, Vec3 n) {
    m_.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint16_t>(m_.vertices.size() - 1);
  }
  // Adds a triangle facing the way its vertices' normals point, whatever order it is given in.
  void triangle(uint16_t a, uint16_t b, uint16_t c) {
    const auto& va = m_.vertices[a];
    const auto& vb = m_.vertices[b];
    const auto& vc = m_.vertices[c];
    Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // A threshold rather than a test for zero, because the cosine at a pole is not exactly 0 in
    // float and leaves a sliver.
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate at a pole
    // The cross product points against the normals when the order is reversed, and exchanging two
    // corners turns it round.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  // The corners must go round the edge in either direction, as the split runs from a to c. At a
  // pole one half is dropped and the other still closes the surface.
  void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

 private:
  MeshData& m_;
};

// Angles run from +x towards +z: segment 4 of 16 is a quarter turn and points along +z.
Vec3 ringDirection(int segment) {
  float phi = 2.0f * kPi * static_cast<float>(segment) / kSegments;
  return Vec3(std::cos(phi), 0.0f, std::sin(phi));
}

void box(Builder& b) {
  const Vec3 normals[6] = {vec3::right, vec3::left, vec3::up, vec3::down, vec3::forward, vec3::back};
  for (Vec3 n : normals) {
    // The helper axis must not be parallel to the normal, or the cross product below would be
    // zero. The top and bottom faces therefore use right, the others up.
    Vec3 u = std::abs(n.y) > 0.5f ? vec3::right : vec3::up;
    Vec3 v = glm::cross(n, u);
    Vec3 c = n * 0.5f;
    uint16_t i0 = b.vertex(c + (-u - v) * 0.5f, n);
    uint16_t i1 = b.vertex(c + (u - v) * 0.5f, n);
    uint16_t i2 = b.vertex(c + (u + v) * 0.5f, n);
    uint16_t i3 = b.vertex(c + (-u + v) * 0.5f, n);
    b.quad(i0, i1, i2, i3);
  }
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by `stretch`:
// 0 gives the sphere, 0.5 the capsule (height 2).
void roundedBody(Builder& b, float stretch) {
  std::vector<std::vector<uint16_t>> rows;
  auto addRow = [&](float lat, float lift) {
    auto& row = rows.emplace_back();
    // One vertex more than there are segments, the last at the same place as the first, so the
    // quads can use s + 1 without wrapping. The modulo makes both exactly equal, which the cosine
    // and sine of a full turn would not.
    for (int s = 0; s <= kSegments; ++s) {
      Vec3 d = ringDirection(s % kSegments) * std::cos(lat) + vec3::up * std::sin(lat);
      row.push_back(b.vertex(d * 0.5f + vec3::up * lift, d));
    }
  };
  for (int r = 0; r <= kRings; ++r) {
    float lat = -0.5f * kPi + kPi * static_cast<float>(r) / kRings;
    if (2 * r < kRings) addRow(lat, -stretch);
    else if (2 * r > kRings) addRow(lat, stretch);
    else {
      // The equator closes the lower cap and opens the upper one; the side joins the two.
      addRow(lat, -stretch);
      // For a sphere this second row would coincide with the first and yield only empty triangles.
      // For the capsule the two rows lie at y = −0.5 and 0.5.
      if (stretch > 0) addRow(lat, stretch);
    }
  }
  for (size_t r = 0; r + 1 < rows.size(); ++r)
    for (int s = 0; s < kSegments; ++s)
      b.quad(rows[r][s], rows[r][s + 1], rows[r + 1][s + 1], rows[r + 1][s]);
}

// A fan around the centre. The first round only sets prev, as a triangle needs two rim points.
void disc(Builder& b, float y, Vec3 normal) {
  uint16_t centre = b.vertex(Vec3(0, y, 0), normal);
  uint16_t prev = 0;
  for (int s = 0; s <= kSegments; ++s) {
    uint16_t i = b.vertex(ringDirection(s % kSegments) * 0.5f + Vec3(0, y, 0), normal);
    if (s > 0) b.triangle(centre, prev, i);
    prev = i;
  }
}

void cylinder(Builder& b) {
  uint16_t prevLo = 0, prevHi = 0;
  for (int s = 0; s <= kSegments; ++s) {
    Vec3 d = ringDirection(s % kSegments);
    uint16_t lo = b.vertex(d * 0.5f + Vec3(0, -1, 0), d);
    uint16_t hi = b.vertex(d * 0.5f + Vec3(0, 1, 0), d);
    if (s > 0) b.quad(prevLo, lo, hi, prevHi);
    prevLo = lo;
    prevHi = hi;
  }
  // The caps make their own rim vertices with vertical normals, which keeps the edge sharp against
  // the radial normals of the side.
  disc(b, 1.0f, vec3::up);
  disc(b, -1.0f, vec3::down);
}

void cone(Builder& b) {
  for (int s = 0; s < kSegments; ++s) {
    Vec3 d0 = ringDirection(s), d1 = ringDirection(s + 1);
    Vec3 mid = ringDirection(s) + ringDirection(s + 1);
    // The slope from base to apex is (−0.5, 1) in radius and height, and (1, 0.5) is at right
    // angles to it: −0.5 + 0.5 = 0. This holds for a direction of length 1, so mid is normalised
    // before use.
    auto slant = [](Vec3 d) { return Vec3(d.x, 0.5f, d.z); };  // radius 0.5 over height 1
    uint16_t a = b.vertex(d0 * 0.5f + Vec3(0, -0.5f, 0), slant(d0));
    uint16_t c = b.vertex(d1 * 0.5f + Vec3(0, -0.5f, 0), slant(d1));
    // Each segment has its own apex vertex, whose normal points midway between its two sides; one
    // shared apex could not face all the sides.
    uint16_t apex = b.vertex(Vec3(0, 0.5f, 0), slant(glm::normalize(mid)));
    b.triangle(a, c, apex);
  }
  disc(b, -0.5f, vec3::down);
}

}  // namespace

MeshData makePrimitiveMesh(PrimitiveKind kind) {
  MeshData m;
  Builder b(m);
  switch (kind) {
    case PrimitiveKind::None: break;
    case PrimitiveKind::Box: box(b); break;
    case PrimitiveKind::Sphere: roundedBody(b, 0.0f); break;
    case PrimitiveKind::Capsule: roundedBody(b, 0.5f); break;
    case PrimitiveKind::Cylinder: cylinder(b); break;
    case PrimitiveKind::Cone: cone(b); break;
    case PrimitiveKind::Plane: {
      uint16_t i0 = b.vertex(Vec3(-0.5f, 0, -0.5f), vec3::up);
      uint16_t i1 = b.vertex(Vec3(0.5f, 0, -0.5f), vec3::up);
      uint16_t i2 = b.vertex(Vec3(0.5f, 0, 0.5f), vec3::up);
      uint16_t i3 = b.vertex(Vec3(-0.5f, 0, 0.5f), vec3::up);
      b.quad(i0, i1, i2, i3);
      break;
    }
  }
  return m;
}

MeshData makeQuadMesh() {
  MeshData m;
  // Corners at ±0.5 make a billboard's size its full width, and doubling them in the particle
  // shader gives coordinates from −1 to 1.
  m.vertices = {{Vec3(-0.5f, -0.5f, 0), vec3::back},
                {Vec3(0.5f, -0.5f, 0), vec3::back},
                {Vec3(0.5f, 0.5f, 0), vec3::back},
                {Vec3(-0.5f, 0.5f, 0), vec3::back}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace pl
