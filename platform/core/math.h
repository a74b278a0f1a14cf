#pragma once
// Maths conventions of the engine: left-handed, y up, z forward, x right. Euler angles are in
// degrees and apply z, then x, then y (rotation = Ry * Rx * Rz); read back in [0, 360).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

inline const Quat kIdentity{1, 0, 0, 0};  // glm's (w, x, y, z) constructor order

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

float clamp01(float v);
float lerp(float a, float b, float t);              // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);       // clamped; 0 when a == b
float lerpAngle(float a, float b, float t);         // shortest way, result not wrapped
float deltaAngle(float current, float target);      // in [-180, 180]
float repeat(float t, float length);                // t wrapped into [0, length)
float moveTowards(float current, float target, float maxDelta);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float distance(const Vec3& a, const Vec3& b);
float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b);  // to a-b's nearest point

Quat eulerToQuat(const Vec3& degrees);  // Ry * Rx * Rz
Vec3 quatToEuler(const Quat& q);        // each angle in [0, 360)
Quat lookRotation(const Vec3& forward, const Vec3& up = vec3::up);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped
float angleBetween(const Quat& a, const Quat& b);  // degrees
// The angle between two directions, in degrees in [0, 180]; 0 when either is (nearly) zero.
float angleBetween(const Vec3& a, const Vec3& b);

}  // namespace pl
