#pragma once
// Triangle meshes of the engine's primitive shapes, in the local space MeshRenderer defines
// (box 1×1×1, sphere and capsule diameter 1, capsule and cylinder height 2, plane 1×1 facing +y,
// cone height 1), with outward normals. Made once at start-up.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"

namespace pl {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  // Each triangle (a, b, c) has cross(b − a, c − a) pointing outwards. In the engine's
  // left-handed frame that is clockwise on screen, so the renderer culls with glFrontFace(GL_CW).
  std::vector<uint16_t> indices;
};

MeshData makePrimitiveMesh(PrimitiveKind kind);  // empty for PrimitiveKind::None

// A unit quad in x and y around the origin, for billboards and ground blobs.
MeshData makeQuadMesh();

}  // namespace pl
