/*
 * Colours the player's team, and the other side in response, by rewriting shared materials instead
 * of visiting characters. Wear and wearOpponents attach renderers to those materials; Dress then
 * changes the colours in place, so a kit change needs no second walk through the characters.
 * DressSelected turns the stored choice into a kit and falls back to the default one.
 */
#include "rewards/team_kit_dresser.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "rewards/rewards_errors.h"
#include "session/game_keys.h"

namespace passline {

void TeamKitDresser::makeMaterials() {
  // The shirt stands for all six materials. Making them twice would cut renderers already dressed
  // off from later kit changes.
  if (shirt_) return;
  shirt_ = pl::Material::make("Team Shirt", DefaultKit.shirt);
  sleeves_ = pl::Material::make("Team Sleeves", DefaultKit.sleeves);
  shorts_ = pl::Material::make("Team Shorts", DefaultKit.shorts);
  socks_ = pl::Material::make("Team Socks", DefaultKit.socks);
  opponentShirt_ = pl::Material::make(OpponentShirtName, OpponentHome);
  opponentSocks_ = pl::Material::make(OpponentSocksName, OpponentHome);
}

void TeamKitDresser::awake() {
  services().provide(*this);
  makeMaterials();
  for (auto& team : Teams)
    if (team) Wear(*team);
  for (auto& side : Opponents)
    if (side) wearOpponents(*side);
  DressSelected();
}

void TeamKitDresser::onDestroy() {
  services().withdraw(*this);
}

void TeamKitDresser::DressSelected() {
  makeMaterials();
  GameKeys* keys = service<GameKeys>();
  int chosen = keys ? keys->GetSelectedSkin() : -1;
  if (chosen < 0) {
    worn_ = -1;
    Dress(DefaultKit);
    return;
  }
  // The code 23 means type 2, number 3, which works only while numbers stay below ten.
  const int type = chosen / 10, number = chosen % 10;
  const bool known = Kits && type < static_cast<int>(Kits->size()) && number < static_cast<int>((*Kits)[type].size());
  const bool unlocked = keys && keys->GetSkin(type, number) == 1;
  if (!known || !unlocked) {
    pl::log::warn(err::ChosenSkinUnusable, "The chosen skin {} is {}; the team wears its own kit", chosen, known ? "locked" : "unknown");
    // Only the worn kit falls back. The stored choice stays, so a later call tries it again.
    worn_ = -1;
    Dress(DefaultKit);
    return;
  }
  worn_ = chosen;
  Dress((*Kits)[type][number]);
}

void TeamKitDresser::Dress(const SkinKit& kit) {
  makeMaterials();
  shirt_->color = kit.shirt;
  shirt_->secondaryColor = kit.trim;
  shirt_->pattern = kit.pattern;
  shirt_->patternScale = kit.patternScale;
  sleeves_->color = kit.sleeves;
  shorts_->color = kit.shorts;
  socks_->color = kit.socks;
  // Squared distances are compared, which spares a root; alpha is left out. A shirt of (0.9, 0.4,
  // 0.1) against the default home red gives about 0.066, under 0.4 squared = 0.16, so the
  // opponents change to away colours.
  const pl::Color d = kit.shirt - OpponentHome;
  away_ = d.x * d.x + d.y * d.y + d.z * d.z < ClashDistance * ClashDistance;
  opponentShirt_->color = opponentSocks_->color = away_ ? OpponentAway : OpponentHome;
}

// Only the other side's own shirt and socks: a guard's hooped shirt and the keeper's, worn over
// them, keep theirs.
void TeamKitDresser::wearOpponents(pl::GameObject& root) {
  std::vector<pl::MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers, true);
  for (pl::MeshRenderer* r : renderers) {
    if (!r->material) continue;
    // The replacement carries the same name, so a renderer already switched still matches on
    // another pass.
    if (r->material->name == OpponentShirtName) r->setSharedMaterial(opponentShirt_);
    else if (r->material->name == OpponentSocksName) r->setSharedMaterial(opponentSocks_);
  }
}

void TeamKitDresser::Wear(pl::GameObject& root) {
  makeMaterials();
  std::vector<pl::MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers, true);
  // The body part is tested before the object's name, and a renderer that matches neither keeps
  // its material.
  for (pl::MeshRenderer* r : renderers) {
    const std::string& part = r->part;
    if (part == "body" || part == "torso")
      r->setSharedMaterial(shirt_);
    else if (part == "leftArm" || part == "rightArm")
      r->setSharedMaterial(sleeves_);
    else if (part == "leftLeg" || part == "rightLeg")
      r->setSharedMaterial(shorts_);
    else if (r->gameObject().name() == "Sock")
      r->setSharedMaterial(socks_);
  }
}

}  // namespace passline
