/*
 * Works out an effect's billboards afresh from its play time and keeps no state per particle: the
 * scatter comes from hashing the seed, the particle's number and a channel, so equal inputs give
 * an equal picture. emitParticles cleans the effect's settings, picks a branch by kind and appends
 * through push, which drops what would not show. Fire, smoke and the sparkle run each particle
 * through repeated lives from 0 to 1, while the bursts move all theirs by the one fraction of the
 * duration played. A trail instead reads the TrailHistory ring that its caller fills.
 */
#include "frontend/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/particle_effect.h"

namespace pl {

namespace {

// A value in [0, 1) for particle i of an effect, fixed for its whole life.
float rnd(uint32_t seed, uint32_t i, uint32_t channel) {
  uint32_t h = seed * 0x9E3779B1u ^ (i * 0x85EBCA77u) ^ (channel * 0xC2B2AE3Du);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
  // and never rounds up to 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

Vec4 additive(Vec3 rgb, float a) { return Vec4(rgb * a, 0.0f); }
Vec4 blended(Vec3 rgb, float a) { return Vec4(rgb * a, a); }

float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Cycles of a continuous effect per play cycle, so the picture joins up when a loop restarts.
float cycles(float duration, float natural) {
  // A whole number of cycles brings every phase back to its start when time reaches duration: 2 s
  // at a natural 0.7 s gives 2.86, so 3. The floor of 1 keeps a very short effect moving, where
  // rounding would give 0.
  return std::max(1.0f, std::round(std::max(duration, 1e-3f) / natural));
}

Vec3 fireColor(float life) {
  const Vec3 yellow(1.0f, 0.9f, 0.35f), orange(1.0f, 0.45f, 0.1f), red(0.75f, 0.12f, 0.04f);
  return life < 0.5f ? glm::mix(yellow, orange, life * 2) : glm::mix(orange, red, life * 2 - 1);
}

// Black with some alpha is kept, since it still darkens what lies behind; only a colour with
// nothing in all four channels is dropped.
void push(std::vector<Particle>& out, Vec3 p, float size, Vec4 color, ParticleShape shape, float spin = 0) {
  if (size <= 0 || (color.x <= 0 && color.y <= 0 && color.z <= 0 && color.w <= 0)) return;
  out.push_back({p, size, color, static_cast<float>(shape), spin});
}

}  // namespace

void TrailHistory::push(const Vec3& p) {
  if (count_ > 0 && glm::length(p - (*this)[0]) < 1e-4f) return;
  // The head moves before the write, so it always marks the newest point, and once 24 are held the
  // oldest is overwritten. After 25 pushes head_ is 0 and [1] reads slot 23.
  head_ = (head_ + 1) % kLength;
  points_[head_] = p;
  count_ = std::min(count_ + 1, kLength);
}

void emitParticles(const ParticleEffect& e, const Vec3& origin, uint32_t seed, const TrailHistory* trail,
                   std::vector<Particle>& out) {
  if (!e.isPlaying()) return;
  const std::string_view kind = e.kind;
  // Bad numbers are replaced here because the branches divide by duration and scale by size; a
  // size of 0 makes push drop everything.
  const float size = std::isfinite(e.size) ? std::max(e.size, 0.0f) : 0.0f;
  const float duration = std::isfinite(e.duration) && e.duration > 0 ? e.duration : 1.0f;
  const float time = std::isfinite(e.time()) ? std::max(e.time(), 0.0f) : 0.0f;
  const Vec3 tint(e.color);
  const float alpha = std::clamp(e.color.w, 0.0f, 1.0f);
  const Vec3 up(0, 1, 0);

  if (kind == "trail") {
    const int n = trail ? trail->count() : 0;
    if (n == 0) {
      push(out, origin, size * 0.12f, blended(tint, 0.6f * alpha), ParticleShape::Soft);
      return;
    }
    for (int i = 0; i < n; ++i) {
      // Age is measured against the full ring, not against n, so a young tail is short and does
      // not fade out fully; the oldest of 24 points has age 0.96.
      float age = static_cast<float>(i) / TrailHistory::kLength;
      float a = 0.65f * alpha * (1 - age);
      push(out, (*trail)[i], size * 0.12f * (1 - 0.7f * age), Vec4(tint * a, a * 0.5f), ParticleShape::Soft);
    }
  } else if (kind == "fire") {
    const float k = cycles(duration, 0.7f);
    for (uint32_t i = 0; i < 28; ++i) {
      float life = std::fmod(time / duration * k + rnd(seed, i, 0), 1.0f);
      Vec3 jitter((rnd(seed, i, 1) - 0.5f), 0, (rnd(seed, i, 2) - 0.5f));
      // The sideways scatter halves over a life, from 0.175 to 0.0875 of size at most, so the fire
      // narrows as it rises.
      Vec3 p = origin + jitter * (size * 0.35f * (1 - 0.5f * life)) + up * (life * size * 0.9f);
      // Partly covering, so flames keep their colour over a bright pitch.
      float a = alpha * (1 - life);
      push(out, p, size * (0.35f * (1 - life) + 0.03f), Vec4(fireColor(life) * tint * a, a * 0.6f),
           ParticleShape::Soft);
    }
  } else if (kind == "smoke") {
    const float k = cycles(duration, 2.2f);
    for (uint32_t i = 0; i < 18; ++i) {
      float life = std::fmod(time / duration * k + rnd(seed, i, 0), 1.0f);
      Vec3 drift((rnd(seed, i, 1) - 0.5f) * 0.6f, 0, (rnd(seed, i, 2) - 0.5f) * 0.6f);
      Vec3 p = origin + drift * (size * (0.2f + life)) + up * (life * size * 1.4f);
      // The sine is 0 at both ends of a life, which hides the jump from the top back to the
      // origin.
      float a = 0.45f * alpha * std::sin(kPi * life);
      push(out, p, size * (0.25f + 0.5f * life), blended(Vec3(0.55f) * tint, a), ParticleShape::Puff,
           rnd(seed, i, 3) * 6.28f + life);
    }
  } else if (kind == "coinburst") {
    const float t = std::clamp(time / duration, 0.0f, 1.0f);
    for (uint32_t i = 0; i < 14; ++i) {
      // One coin per fourteenth of the circle, shifted at random within its slice, so the ring
      // looks uneven but has no large gap.
      float a = 2 * kPi * (static_cast<float>(i) + rnd(seed, i, 0)) / 14.0f;
      Vec3 dir(std::cos(a) * (0.6f + 0.4f * rnd(seed, i, 1)), 0.9f + 0.6f * rnd(seed, i, 2), std::sin(a));
      // A thrown arc: with dir.y at 1.2 the height is 1.92t - 2t², highest (0.46 of size) at t =
      // 0.48 and just below the origin at the end.
      Vec3 p = origin + dir * (size * 1.6f * t) - up * (size * 2.0f * t * t);
      float fade = 1 - smooth01(0.7f, 1.0f, t);
      push(out, p, size * 0.2f, blended(Vec3(1.0f, 0.8f, 0.2f) * tint, alpha * fade), ParticleShape::Coin,
           t * 12 + rnd(seed, i, 3) * 6.28f);
    }
  } else if (kind == "confetti") {
    // Paper flakes in party colours, thrown up and out, then fluttering down side to side.
    static const Vec3 kColours[] = {Vec3(0.95f, 0.25f, 0.3f), Vec3(1.0f, 0.8f, 0.15f), Vec3(0.25f, 0.7f, 1.0f),
                                    Vec3(0.35f, 0.85f, 0.35f), Vec3(0.85f, 0.4f, 0.95f), Vec3(1.0f, 1.0f, 1.0f)};
    const float t = std::clamp(time / duration, 0.0f, 1.0f);
    for (uint32_t i = 0; i < 40; ++i) {
      const float a = 2 * kPi * rnd(seed, i, 0);
      const float reach = 0.35f + 0.65f * rnd(seed, i, 1);
      const float rise = 0.9f + 0.6f * rnd(seed, i, 2);
      // Quick out of the burst, slowed by the air, then a slow fall.
      const float burst = 1 - (1 - std::min(t * 3, 1.0f)) * (1 - std::min(t * 3, 1.0f));
      const float fall = std::max(0.0f, t - 0.2f);
      const float sway = std::sin(t * 14 + rnd(seed, i, 3) * 6.28f) * 0.12f;
      // The burst is complete at t = 1/3 and the fall starts at 0.2, so the two overlap. By t = 1
      // the fall is 1.89 against a rise of 0.9 to 1.5, leaving the flakes below the origin.
      Vec3 p = origin + Vec3(std::cos(a) * reach + sway, rise * burst - 2.2f * fall * fall - 0.6f * fall,
                                   std::sin(a) * reach * 0.6f) * size;
      // Dims the colour but not the alpha, so a flake seems to turn in the light; adding i keeps
      // the flakes out of step.
      const float flip = 0.55f + 0.45f * std::abs(std::cos(t * 18 + static_cast<float>(i)));
      const float fade = 1 - smooth01(0.8f, 1.0f, t);
      push(out, p, size * 0.09f, blended(kColours[i % 6] * tint * flip, alpha * fade), ParticleShape::Flake,
           t * 9 + rnd(seed, i, 4) * 6.28f);
    }
  } else if (kind == "explosion") {
    const float t = std::clamp(time / duration, 0.0f, 1.0f);
    const float burst = 1 - (1 - t) * (1 - t) * (1 - t);
    for (uint32_t i = 0; i < 36; ++i) {
      // An even spread over a sphere, whose height is then folded to between 0.2 and 1 so that
      // nothing is thrown downwards.
      float u = rnd(seed, i, 0) * 2 - 1, phi = rnd(seed, i, 1) * 2 * kPi;
      float r = std::sqrt(std::max(0.0f, 1 - u * u));
      Vec3 dir(r * std::cos(phi), std::abs(u) * 0.8f + 0.2f, r * std::sin(phi));
      if (i < 24) {
        // The fireball: bright and additive at first, then dark smoke that lingers.
        Vec3 p = origin + dir * (size * 0.9f * burst * (0.5f + 0.5f * rnd(seed, i, 2)));
        float sz = size * (0.35f + 0.3f * rnd(seed, i, 3)) * (1 - 0.4f * t);
        float hot = 1 - smooth01(0.0f, 0.45f, t);
        // t * 1.5 passes fireColor's end at 1 once t is above 0.67, but hot is 0 from t = 0.45, so
        // that colour has no weight by then.
        Vec3 c = glm::mix(Vec3(0.25f, 0.22f, 0.2f), fireColor(t * 1.5f), hot) * tint;
        float a = alpha * (1 - smooth01(0.6f, 1.0f, t));
        push(out, p, sz, Vec4(c * a, a * (1 - hot) * 0.8f), ParticleShape::Puff, phi);
      } else {
        Vec3 p = origin + dir * (size * 2.0f * burst);
        push(out, p, size * 0.1f, additive(Vec3(1.0f, 0.85f, 0.4f) * tint, alpha * (1 - t)), ParticleShape::Spark, phi);
      }
    }
  } else {
    const float k = cycles(duration, 1.0f);
    for (uint32_t i = 0; i < 16; ++i) {
      float life = std::fmod(time / duration * k + rnd(seed, i, 0), 1.0f);
      Vec3 offset(rnd(seed, i, 1) - 0.5f, rnd(seed, i, 2), rnd(seed, i, 3) - 0.5f);
      // Size follows the sine here instead of alpha, so a sparkle grows from nothing and shrinks
      // away before its life wraps.
      push(out, origin + offset * size, size * 0.15f * std::sin(kPi * life), additive(tint, alpha),
           ParticleShape::Spark, life * 3);
    }
  }
}

}  // namespace pl
