// The team's kit: every team player of the scene (the template the level clones, and any
// player already standing) wears the team's shared shirt, sleeves, shorts and socks, which the
// dresser paints in the chosen skin.
#include "content/character_body.h"
#include "content/scenes.h"
#include "content/skin_kits.h"
#include "opponents/ai_controller.h"
#include "passing/player_controller.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "rewards/team_kit_dresser.h"

namespace passline::content {

namespace {

// Socks over the lower half of each leg, in the leg's own units (a capsule 1 across and 2
// tall): they show the kit's third colour between the shorts and the boots.
void addSocks(pl::Engine& e, pl::GameObject& character) {
  std::vector<pl::MeshRenderer*> renderers;
  character.getComponentsInChildren(renderers, true);
  for (pl::MeshRenderer* r : renderers) {
    if (r->part != "leftLeg" && r->part != "rightLeg") continue;
    pl::GameObject& leg = r->gameObject();
    if (leg.findChild("Sock")) continue;
    pl::GameObject& sock = e.createObject("Sock", &leg.transform());
    sock.setLayer(leg.layer());
    sock.transform().setLocalPosition(pl::Vec3(0, -0.5f, 0));
    sock.transform().setLocalScale(pl::Vec3(1.08f, 0.36f, 1.08f));
    sock.addComponent<pl::MeshRenderer>(pl::PrimitiveKind::Cylinder);
  }
}

}  // namespace

void buildTeamKitDresser(pl::Engine& e) {
  pl::GameObject& holder = e.createObject("TeamKitDresser");
  holder.setActive(false);  // woken once wired: it dresses the team on creation
  TeamKitDresser& dresser = holder.addComponent<TeamKitDresser>();
  dresser.Kits = &skinCatalogue();
  dresser.DefaultKit = defaultTeamKit();
  dresser.OpponentHome = kOpponentRed;
  dresser.OpponentAway = kOpponentAway;
  std::vector<pl::GameObject*> players;  // gathered first: the socks add objects
  for (const auto& obj : e.objects())
    if (!obj->isDestroyed() && obj->getComponent<PlayerController>()) players.push_back(obj.get());
  for (pl::GameObject* p : players) {
    addSocks(e, *p);
    dresser.Teams.push_back(p);
  }
  for (const auto& obj : e.objects())
    if (!obj->isDestroyed() && obj->getComponent<AIController>()) dresser.Opponents.push_back(obj.get());
  holder.setActive(true);
}

}  // namespace passline::content
