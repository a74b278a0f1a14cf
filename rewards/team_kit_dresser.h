#pragma once
// Dresses the player's team in the skin chosen on the skin screen. The team's characters share
// four materials (shirt, sleeves, shorts, socks); dressing rewrites those materials, so every
// character that wears them, template and clones alike, changes at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/render/color.h"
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
  // The other side: its shirt and socks (the renderers drawn with materials of these names)
  // change to its away colours when the team's shirt is too like its own to tell apart.
  std::vector<pl::Handle<pl::GameObject>> Opponents;
  std::string OpponentShirtName = "Opponent Shirt", OpponentSocksName = "Opponent Socks";
  pl::Color OpponentHome{0.86f, 0.16f, 0.18f, 1}, OpponentAway{0.95f, 0.95f, 0.95f, 1};
  float ClashDistance = 0.4f;  // shirts nearer than this in RGB (0-1 each) clash: red, claret, orange
  void visitHandles(pl::HandleVisitor& v) override { v(Teams, Opponents); }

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
  bool OpponentsInAwayKit() const { return away_; }

 private:
  void makeMaterials();
  void wearOpponents(pl::GameObject& root);
  std::shared_ptr<pl::Material> shirt_, sleeves_, shorts_, socks_;
  std::shared_ptr<pl::Material> opponentShirt_, opponentSocks_;
  int worn_ = -1;
  bool away_ = false;
};

}  // namespace passline
