#pragma once
// What every scene pass needs to know about the camera of this frame.
#include "platform/core/math.h"
#include "platform/render/bounds.h"

namespace pl {

struct RenderView {
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0, 0, 0};
  Vec3 cameraRight{1, 0, 0};  // world directions of the screen's axes, for billboards
  Vec3 cameraUp{0, 1, 0};
  Vec3 cameraForward{0, 0, 1};
  Frustum frustum{};
  int width = 0, height = 0;  // drawable pixels
};

// The direction towards the sun, shared by lighting and shadows.
inline const Vec3 kSunDirection = glm::normalize(Vec3(-0.35f, 0.85f, -0.45f));

}  // namespace pl
