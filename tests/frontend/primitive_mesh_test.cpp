// The primitive meshes fill the local boxes MeshRenderer promises, face outwards, and hold
// only valid indices.
#include <gtest/gtest.h>

#include "frontend/primitive_mesh.h"

namespace pl::test {
namespace {

TEST(PrimitiveMeshes, FillTheirBoxesAndFaceOutwards) {
  for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Capsule,
                             PrimitiveKind::Cylinder, PrimitiveKind::Plane, PrimitiveKind::Cone}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const MeshData m = makePrimitiveMesh(kind);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    const Bounds want = primitiveBounds(kind);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(lo[a], want.min()[a], 1e-4f) << "axis " << a;
      EXPECT_NEAR(hi[a], want.max()[a], 1e-4f) << "axis " << a;
    }
    // Each triangle's winding agrees with its normals and, for closed shapes, points away
    // from the centre: what the renderer's culling relies on.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& c = m.vertices[m.indices[i + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
      if (kind != PrimitiveKind::Plane) {
        const Vec3 mid = (a.position + b.position + c.position) / 3.0f;
        ASSERT_GT(glm::dot(face, mid), 0.0f) << "triangle " << i / 3 << " faces inwards";
      }
    }
  }
  EXPECT_TRUE(makePrimitiveMesh(PrimitiveKind::None).indices.empty());
}

}  // namespace
}  // namespace pl::test
