// Handles that outlive their targets, and cloning templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/log.h"
#include "tests/platform/core_recorder.h"

namespace {

using pltest::Events;
using pltest::Recorder;
using pltest::take;

// Checks that a handle stops resolving once its target is destroyed, and that cloning an object
// tree gives an independent copy. A clone takes over field values and flags; handles listed in
// visitHandles that name something inside the cloned tree are then moved to its counterpart in the
// copy, while those naming something outside keep their target. Most clone tests build a small
// tree, clone it and compare both sides. The others cover hook order, placement, handles nested in
// containers, and the report for a handle missing from the list.
class Link : public pl::Behaviour {
 public:
  pl::Handle<pl::GameObject> root, child, outside;
  pl::Handle<Link> childLink;
  std::vector<pl::Handle<pl::GameObject>> list;
  int value = 0;
  // Only handles passed to the visitor are re-pointed, so a new handle field must be added here.
  // value is a plain number and needs no entry.
  void visitHandles(pl::HandleVisitor& v) override { v(root, child, outside, childLink, list); }
};

TEST(CoreHandle, ReadsEmptyOnceItsTargetIsGoneAndNeverSeesASuccessor) {
  pl::Engine e;
  auto& a = e.createObject("A");
  auto& link = a.addComponent<Link>();
  pl::Handle<pl::GameObject> ha(&a);
  pl::Handle<Link> hl(&link);
  // The conversion keeps the identity of the target, so this handle must go empty together with
  // hl.
  pl::Handle<pl::Behaviour> asBase(hl);  // a handle to a base type refers to the same object
  EXPECT_EQ(asBase.get(), &link);
  EXPECT_EQ(ha.get(), &a);
  EXPECT_FALSE(pl::Handle<pl::GameObject>());
  EXPECT_FALSE(pl::Handle<pl::GameObject>(nullptr));

  // The slot is noted while the object is alive, to be compared with the slots of later objects.
  const uint32_t oldIndex = ha.index();
  e.destroy(a);
  // The checks follow a full frame, so they say nothing about what a handle reads between destroy
  // and the end of that frame.
  e.frame(0.02f);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hl);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(ha.get(), nullptr);

  // Objects made later take the freed slots; the old handle must not resolve to them.
  pl::GameObject* successor = nullptr;
  // Each new object stays alive and holds its own slot, so the loop works through the free ones
  // until the old index turns up, giving up after 100.
  for (int i = 0; i < 100 && !successor; ++i) {
    auto& b = e.createObject("B");
    if (pl::Handle<pl::GameObject>(&b).index() == oldIndex) successor = &b;
  }
  ASSERT_NE(successor, nullptr) << "no slot was reused; this test needs the registry to recycle slots";
  // The old handle and the successor now share an index, yet only the new handle may resolve. The
  // index alone is therefore not enough to identify an object.
  EXPECT_FALSE(ha);
  EXPECT_EQ(pl::Handle<pl::GameObject>(successor).get(), successor);
}

// Builds T with child Kid and grandchild Hidden, and Outside apart from them. The members are
// initialised in the order declared, and each uses earlier ones, so e must stay first and every
// parent must stand before its child.
struct Template {
  pl::Engine& e;
  pl::GameObject& outside = e.createObject("Outside");
  pl::GameObject& root = e.createObject("T");
  pl::GameObject& kid = e.createObject("Kid", &root.transform());
  pl::GameObject& hidden = e.createObject("Hidden", &kid.transform());
  Link& rootLink = root.addComponent<Link>();
  Link& kidLink = kid.addComponent<Link>();

  explicit Template(pl::Engine& engine) : e(engine) {
    rootLink.root = &root;
    rootLink.child = &kid;
    rootLink.outside = &outside;
    rootLink.childLink = &kidLink;
    // The list mixes targets inside and outside the tree, so one clone has to re-point some
    // elements and leave another alone.
    rootLink.list = {&kid, &outside, &hidden};
    rootLink.value = 5;
    kidLink.root = &root;
    // The disabled component and the inactive object give the clone non-default flags to carry
    // over.
    kidLink.setEnabled(false);
    hidden.setActive(false);
    root.setTag("Player");
    root.setLayer(3);
    root.transform().setPosition({1, 2, 3});
    kid.transform().setLocalPosition({0, 1, 0});
  }
};

TEST(CoreClone, CopiesTheHierarchyAndRepointsOnlyTheReferencesInsideIt) {
  pl::Engine e;
  Template t(e);
  pl::GameObject& c = e.clone(t.root);

  ASSERT_NE(&c, &t.root);
  pl::GameObject* kid = c.findChild("Kid");
  pl::GameObject* hidden = c.findChild("Kid/Hidden");
  // The pointers are dereferenced below, so a failed lookup must end the test here. Hidden is
  // found by its path although it is inactive.
  ASSERT_TRUE(kid && hidden);
  EXPECT_NE(kid, &t.kid);
  EXPECT_EQ(c.tag(), "Player");
  EXPECT_EQ(c.layer(), 3);
  EXPECT_FALSE(hidden->activeSelf()) << "active flags are copied";
  EXPECT_EQ(c.transform().position(), pl::Vec3(1, 2, 3));
  // The root at (1,2,3) plus the kid's local (0,1,0) gives (1,3,3).
  EXPECT_EQ(kid->transform().position(), pl::Vec3(1, 3, 3));

  Link* cl = c.getComponent<Link>();
  Link* kl = kid->getComponent<Link>();
  ASSERT_TRUE(cl && kl);
  EXPECT_EQ(cl->value, 5) << "current field values are copied";
  EXPECT_FALSE(kl->enabled()) << "enabled flags are copied";
  EXPECT_EQ(cl->root.get(), &c);
  EXPECT_EQ(cl->child.get(), kid);
  // Component handles are re-pointed too: this one moves to the Link on the copied Kid, not merely
  // to the copied object.
  EXPECT_EQ(cl->childLink.get(), kl);
  EXPECT_EQ(kl->root.get(), &c);
  EXPECT_EQ(cl->outside.get(), &t.outside) << "a reference out of the hierarchy is kept";
  // The order is kept: the first and last elements move to the copies, and the middle one still
  // names Outside.
  EXPECT_EQ(cl->list, (std::vector<pl::Handle<pl::GameObject>>{kid, &t.outside, hidden}));

  // The template is untouched, and the two live independently.
  EXPECT_EQ(t.rootLink.root.get(), &t.root);
  EXPECT_EQ(t.rootLink.childLink.get(), &t.kidLink);
  // Handles are taken before the destroy because the reference c and the pointer kid cannot be
  // used to ask whether their objects are gone.
  pl::Handle<pl::GameObject> hc(&c), hkid(kid);
  e.destroy(c);
  e.frame(0.02f);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hkid);
  EXPECT_EQ(t.rootLink.child.get(), &t.kid);
  // Both trees had an object named Kid; with the clone gone, the name must lead to the template's.
  EXPECT_EQ(e.find("Kid"), &t.kid);
}

TEST(CoreClone, ActiveCloneRunsItsHooksInsideTheCallAndStartsNextFrame) {
  Events ev;
  pl::Engine e;
  auto& templ = e.createObject("T");
  auto& r = templ.addComponent<Recorder>(&ev, "T");
  // One frame lets the template start, and take then empties the log, so what follows comes from
  // the clone alone.
  e.frame(0.02f);
  ASSERT_TRUE(r.started());
  take(ev);

  // The hooks run inside clone(), before the caller holds a reference to the copy. The id is
  // therefore changed on the template first and put back afterwards.
  r.setId("Clone");  // the copy takes the current id
  pl::GameObject& c = e.clone(templ);
  r.setId("T");
  // This marker sits in the same log as the hooks, so its place after them proves they ran before
  // the call returned.
  ev.push_back("returned");
  EXPECT_EQ(take(ev), (Events{"Clone.awake", "Clone.enable", "returned"}));
  // The template had already started, so this shows the started state is not among the things
  // copied.
  EXPECT_FALSE(c.getComponent<Recorder>()->started()) << "a clone starts fresh";

  e.frame(0.02f);
  Events frame = take(ev);
  // Only the start events are counted, because the same frame also logs the other hooks of both
  // objects.
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "Clone.start"), 1);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "T.start"), 0);
}

TEST(CoreClone, InactiveTemplateGivesAnInactiveCloneThatStartsOnActivation) {
  Events ev;
  pl::Engine e;
  auto& templ = e.createObject("T");
  // Made inactive before any component is added, so the template's own hooks never reach the log.
  templ.setActive(false);
  templ.addComponent<Recorder>(&ev, "R");
  e.createObject("Kid", &templ.transform()).addComponent<Recorder>(&ev, "K");

  pl::GameObject& c = e.clone(templ);
  EXPECT_FALSE(c.activeSelf());
  EXPECT_FALSE(c.findChild("Kid")->activeInHierarchy());
  e.frame(0.02f);
  e.frame(0.02f);
  EXPECT_TRUE(take(ev).empty()) << "no hook runs while the clone is inactive";

  c.setActive(true);
  // Activation runs these hooks at once, within setActive, and finishes the parent's awake and
  // enable before the child's.
  EXPECT_EQ(take(ev), (Events{"R.awake", "R.enable", "K.awake", "K.enable"}));
  e.frame(0.02f);
  // In the frame the order goes by phase instead: each phase runs for R and then K before the next
  // begins.
  EXPECT_EQ(take(ev), (Events{"R.start", "K.start", "R.fixed", "K.fixed", "R.update", "K.update", "R.late",
                              "K.late"}));
  EXPECT_FALSE(templ.activeSelf()) << "the template stays dormant";
}

TEST(CoreClone, PlacementUnderAParentOrAtAWorldPose) {
  pl::Engine e;
  auto& holder = e.createObject("Holder");
  holder.transform().setPosition({10, 0, 0});
  holder.transform().setEulerAngles({0, 90, 0});
  auto& parent = e.createObject("Parent");
  parent.transform().setPosition({0, 5, 0});
  auto& templ = e.createObject("T", &parent.transform());
  templ.transform().setLocalPosition({1, 0, 0});

  // Under a parent the clone keeps the template's local pose.
  pl::GameObject& under = e.clone(templ, &holder.transform());
  EXPECT_EQ(under.transform().parent(), &holder.transform());
  EXPECT_NEAR(glm::distance(under.transform().localPosition(), pl::Vec3(1, 0, 0)), 0, 1e-5);
  // The holder's 90 degree turn about Y carries local (1,0,0) to (0,0,-1); adding its position
  // (10,0,0) gives (10,0,-1).
  EXPECT_NEAR(glm::distance(under.transform().position(), pl::Vec3(10, 0, -1)), 0, 1e-5);

  // Without one, a child template's clone is a root at the template's world pose.
  pl::GameObject& loose = e.clone(templ);
  EXPECT_EQ(loose.transform().parent(), nullptr);
  // The old parent's (0,5,0) plus the local (1,0,0) gives (1,5,0).
  EXPECT_NEAR(glm::distance(loose.transform().position(), pl::Vec3(1, 5, 0)), 0, 1e-5);

  // The pose given here is a world pose even with a parent: the holder is moved and turned, yet
  // the result must read exactly (4,4,4) and 45 degrees.
  pl::GameObject& placed = e.instantiate(templ, {4, 4, 4}, pl::eulerToQuat({0, 45, 0}), &holder.transform());
  EXPECT_NEAR(glm::distance(placed.transform().position(), pl::Vec3(4, 4, 4)), 0, 1e-5);
  EXPECT_NEAR(pl::angleBetween(placed.transform().rotation(), pl::eulerToQuat({0, 45, 0})), 0, 1e-3);
}

// A spawned opponent reads where it stands in its create and enable hooks.
class PoseWitness : public pl::Behaviour {
 public:
  void awake() override { atCreate = transform().position(); }
  void onEnable() override {
    atEnable = transform().position();
    turnAtEnable = pl::angleBetween(transform().rotation(), pl::eulerToQuat({0, 45, 0}));
  }
  // The starting values of -1 lie far from what the test expects, so a hook that never ran fails
  // the checks.
  pl::Vec3 atCreate{-1}, atEnable{-1};
  float turnAtEnable = -1;
};

TEST(CoreClone, InstantiateSetsThePoseBeforeTheHooksRun) {
  pl::Engine e;
  auto& holder = e.createObject("Holder");
  holder.transform().setPosition({10, 0, 0});
  auto& templ = e.createObject("Opponent");
  templ.addComponent<PoseWitness>();
  // The cast gives both list elements the same pointer type, which the braced list needs.
  for (pl::Transform* parent : {static_cast<pl::Transform*>(nullptr), &holder.transform()}) {
    pl::GameObject& made = e.instantiate(templ, {4, 0, 2}, pl::eulerToQuat({0, 45, 0}), parent);
    const auto& w = *made.getComponent<PoseWitness>();
    // The witness stored these values inside its hooks, so a pose applied only afterwards could
    // not satisfy the checks.
    EXPECT_NEAR(glm::distance(w.atCreate, pl::Vec3(4, 0, 2)), 0, 1e-5) << (parent ? "under a parent" : "a root");
    EXPECT_NEAR(glm::distance(w.atEnable, pl::Vec3(4, 0, 2)), 0, 1e-5);
    EXPECT_NEAR(w.turnAtEnable, 0, 1e-3);
  }
}

// A squad keeps its handles the ways game behaviours do: in member structs, a list of them, a
// fixed array and an optional.
struct Lane {
  pl::Handle<pl::Transform> spot;
  std::array<pl::Handle<pl::GameObject>, 2> ends;
  // Lane is no behaviour, so this overrides nothing; it is reached only when the owning behaviour
  // passes the struct to the visitor.
  void visitHandles(pl::HandleVisitor& v) { v(spot, ends); }
};
class Squad : public pl::Behaviour {
 public:
  Lane main;
  std::vector<Lane> lanes;
  std::optional<pl::Handle<Link>> captain;
  // The visitor takes the struct, the vector of structs and the optional directly, and goes
  // through Lane's own list for the handles within.
  void visitHandles(pl::HandleVisitor& v) override { v(main, lanes, captain); }
};

TEST(CoreClone, RepointsHandlesInMemberStructsArraysAndOptionals) {
  pl::Engine e;
  Template t(e);
  auto& squad = t.root.addComponent<Squad>();
  squad.main = {&t.kid.transform(), {&t.hidden, &t.outside}};
  // The two lanes cover a target outside the tree, the root itself, a null handle, and a lane
  // whose ends are both left empty.
  squad.lanes = {{&t.outside.transform(), {&t.root, nullptr}}, {&t.hidden.transform(), {}}};
  squad.captain = &t.kidLink;
  // Clearing the log first means the last check sees only what this clone reports.
  pl::log::clearLines();

  pl::GameObject& c = e.clone(t.root);
  pl::GameObject* kid = c.findChild("Kid");
  pl::GameObject* hidden = c.findChild("Kid/Hidden");
  const Squad& s = *c.getComponent<Squad>();
  EXPECT_EQ(s.main.spot.get(), &kid->transform());
  EXPECT_EQ(s.main.ends[0].get(), hidden);
  EXPECT_EQ(s.main.ends[1].get(), &t.outside) << "a reference out of the hierarchy is kept";
  ASSERT_EQ(s.lanes.size(), 2u);
  EXPECT_EQ(s.lanes[0].spot.get(), &t.outside.transform());
  EXPECT_EQ(s.lanes[0].ends[0].get(), &c);
  // An empty handle stays empty and is not given a target.
  EXPECT_FALSE(s.lanes[0].ends[1]);
  EXPECT_EQ(s.lanes[1].spot.get(), &hidden->transform());
  ASSERT_TRUE(s.captain.has_value());
  EXPECT_EQ(s.captain->get(), kid->getComponent<Link>());
  EXPECT_EQ(squad.lanes[1].spot.get(), &t.hidden.transform()) << "the template keeps its own";
  EXPECT_FALSE(pl::log::has(pl::Err::CloneHandleNotListed));
}

// A behaviour whose author forgot one handle in its list.
class Forgetful : public pl::Behaviour {
 public:
  pl::Handle<pl::GameObject> listed, forgotten, forgottenOutside;
  int lane = 0, lives = 1;  // numbers equal to an object's slot are not taken for a handle
  void visitHandles(pl::HandleVisitor& v) override { v(listed); }
};

TEST(CoreClone, AHandleLeftOutOfTheListIsReportedNamingTheComponent) {
  pl::Engine e;
  Template t(e);
  auto& f = t.kid.addComponent<Forgetful>();
  f.listed = &t.kid;
  f.forgotten = &t.root;
  f.forgottenOutside = &t.outside;
  // The number matches the slot of Hidden, which is inside the tree cloned later, so a scan that
  // went by the index alone would count it as a handle.
  f.lane = static_cast<int>(pl::Handle<pl::GameObject>(&t.hidden).index());

  pl::log::clearLines();
  e.clone(t.kid);  // both forgotten handles name objects out of this template: nothing to re-point
  EXPECT_FALSE(pl::log::has(pl::Err::CloneHandleNotListed));

  // Hidden lies inside the tree under T, so cloning from the root now leaves an unlisted handle
  // that should have moved.
  f.forgotten = &t.hidden;
  pl::GameObject& c = e.clone(t.root);
  const Forgetful& copy = *c.findChild("Kid")->getComponent<Forgetful>();
  EXPECT_EQ(copy.listed.get(), c.findChild("Kid"));
  // The report does not repair anything: the copy goes on naming the template's object until the
  // field is added to visitHandles.
  EXPECT_EQ(copy.forgotten.get(), &t.hidden) << "left as it was";
  int reports = 0;
  for (const auto& line : pl::log::lines())
    if (line.id == pl::Err::CloneHandleNotListed) {
      ++reports;
      // The text must give both the component's type and its object's name, which together lead to
      // the list that needs the entry.
      EXPECT_NE(line.text.find("Forgetful"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("'Kid'"), std::string::npos) << line.text;
    }
  EXPECT_EQ(reports, 1) << "one report, for the component that forgot, and none for the others";
}

// A create hook of the clone copies handles while the clone call is still running.
class HookCopier : public pl::Behaviour {
 public:
  // awake takes no arguments, so the test hands it the template through a static.
  static inline pl::Handle<pl::GameObject> templateRoot;
  pl::Handle<pl::GameObject> own, seenInAwake, ownInAwake;
  void visitHandles(pl::HandleVisitor& v) override { v(own, seenInAwake, ownInAwake); }
  // One handle is copied from outside the clone and one from the clone's own field, to tell plain
  // copying from re-pointing.
  void awake() override {
    seenInAwake = templateRoot;
    ownInAwake = own;
  }
};

TEST(CoreClone, HandlesCopiedByHooksDuringTheCloneArePlainCopies) {
  pl::Engine e;
  auto& templ = e.createObject("T");
  auto& hc = templ.addComponent<HookCopier>();
  hc.own = &templ;
  HookCopier::templateRoot = &templ;

  pl::GameObject& c = e.instantiate(templ, {0, 0, 0}, pl::kIdentity);  // its hooks run inside the call
  const HookCopier& copy = *c.getComponent<HookCopier>();
  // The static names the template's root, which does have a counterpart in the clone; still,
  // copying it inside a hook must not switch it to c.
  EXPECT_EQ(copy.seenInAwake.get(), &templ) << "a copy made outside the re-pointing names what it was given";
  EXPECT_EQ(copy.ownInAwake.get(), &c) << "the clone's own handle was re-pointed before its hooks ran";
  // The static outlives this test's engine, so it is emptied rather than left naming an object of
  // that engine.
  HookCopier::templateRoot.reset();
}

}  // namespace
