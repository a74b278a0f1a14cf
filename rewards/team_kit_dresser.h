#pragma once
// Dresses the player's team in the skin chosen on the skin screen. The team's characters share
// four materials (shirt, sleeves, shorts, socks); dressing rewrites those materials, so every
// character that wears them, template and clones alike, changes at once.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "rewards/skin_kit.h"

namespace pl {
class GameObject;
struct Material;
}  // namespace pl

namespace passline {

class TeamKitDresser : public pl::Behaviour {
 public:
  const SkinCatalogue* Kits = nullptr;  // the kits by skin type and number
  SkinKit DefaultKit;                   // worn while no unlocked skin is chosen
  std::vector<pl::Handle<pl::GameObject>> Teams;  // characters (or their templates) that wear the kit
  void visitHandles(pl::HandleVisitor& v) override { v(Teams); }

  void awake() override;
  void onDestroy() override;

  // Puts on the stored choice; a choice that names a locked or unknown skin is dropped with a
  // warning and the default kit is worn.
  void DressSelected();
  void Dress(const SkinKit& kit);
  // Gives the renderers below `root` the team's materials, by the body part they draw:
  // body → shirt, arms → sleeves, legs → shorts, objects named "Sock" → socks.
  void Wear(pl::GameObject& root);
  int worn() const { return worn_; }  // type × 10 + number, -1 for the default kit
  const pl::Material& shirt() const { return *shirt_; }
  const pl::Material& shorts() const { return *shorts_; }
  const pl::Material& socks() const { return *socks_; }

 private:
  void makeMaterials();
  std::shared_ptr<pl::Material> shirt_, sleeves_, shorts_, socks_;
  int worn_ = -1;
};

}  // namespace passline
