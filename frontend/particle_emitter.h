#pragma once
// The billboards of a particle effect at a moment, worked out from its kind, size, colour and
// play time alone (a trail also from where its object has been), so drawing an effect never
// changes the game.
//   "trail"      a fading tail behind the moving object       "fire"   flickering flames
//   "smoke"      grey puffs drifting up                        "coinburst"  coins thrown out
//   "explosion"  a fireball with sparks, turning to smoke      "confetti"  paper flakes falling
//   anything else: a sparkle
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace pl {

class ParticleEffect;

enum class ParticleShape : int { Soft = 0, Coin = 1, Spark = 2, Puff = 3, Flake = 4 };

struct Particle {
  Vec3 position;
  float size;   // world units across
  Vec4 color;   // premultiplied: rgb·a, and alpha 0 for light that adds up (fire, sparks)
  float shape;  // a ParticleShape
  float spin;   // radians
};

// Where a trail's object has been, newest first; a small ring of recent positions.
class TrailHistory {
 public:
  static constexpr int kLength = 24;
  void clear() { count_ = 0; }
  void push(const Vec3& p);  // a point closer than a hair to the newest is not kept
  int count() const { return count_; }
  const Vec3& operator[](int i) const { return points_[(head_ - i + kLength) % kLength]; }

 private:
  Vec3 points_[kLength];
  int head_ = kLength - 1;
  int count_ = 0;
};

// Appends the effect's particles at `origin`. `seed` varies effects of the same kind.
void emitParticles(const ParticleEffect& effect, const Vec3& origin, uint32_t seed, const TrailHistory* trail,
                   std::vector<Particle>& out);

}  // namespace pl
