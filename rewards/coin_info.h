#pragma once
// A collectable coin on the pitch: its pick-up bursts and its mesh.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class ParticleEffect;
class MeshRenderer;
}  // namespace pl

namespace passline {

class CoinInfo : public pl::Behaviour {
 public:
  std::vector<pl::Handle<pl::ParticleEffect>> particles;  // the first is the pick-up burst
  pl::Handle<pl::MeshRenderer> coin;
  void visitHandles(pl::HandleVisitor& v) override { v(particles, coin); }
};

}  // namespace passline
