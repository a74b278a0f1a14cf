#pragma once
// A call the scene binds to a component, kept as data: the target is a handle and the method an
// index into the target type's table of scene-callable methods. A cloned button or event list
// therefore re-points its targets like any other handle (its visitHandles lists them), and a
// state dump can say what each binding calls.
//
// A component offers methods to the scene by overriding sceneMethods():
//
//   const pl::MethodTable* sceneMethods() const override {
//     static const pl::MethodTable table("RateUsManager", {PL_SCENE_METHOD(RateUsManager, RateUsBtnClicked),
//                                                          PL_SCENE_METHOD(RateUsManager, RateUsStarClicked)});
//     return &table;
//   }
//
// and the scene binds one by name: pl::bindCall(manager, "RateUsStarClicked", 4).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"

namespace pl {

using MethodId = uint16_t;
inline constexpr MethodId kNoMethod = 0xffff;

// One method a component offers to the scene: no argument, or one integer (a rating star's value).
struct SceneMethod {
  std::string_view name;
  void (*call)(Component& self, int argument);
  bool takesArgument;
};

// The scene-callable methods of one component type, in a fixed order: a method's id is its place.
class MethodTable {
 public:
  MethodTable(std::string_view typeName, std::initializer_list<SceneMethod> methods)
      : typeName_(typeName), methods_(methods) {}
  std::string_view typeName() const { return typeName_; }
  std::optional<MethodId> find(std::string_view name) const;
  const SceneMethod* at(MethodId id) const { return id < methods_.size() ? &methods_[id] : nullptr; }
  size_t size() const { return methods_.size(); }

 private:
  std::string_view typeName_;
  std::vector<SceneMethod> methods_;
};

// The table entry for T's member function M, which takes nothing or an int (what it returns is
// dropped: a click has no one to hand it to).
template <class T, auto M>
SceneMethod sceneMethod(std::string_view name) {
  if constexpr (std::is_invocable_v<decltype(M), T&>) {
    return {name, [](Component& c, int) { (static_cast<T&>(c).*M)(); }, false};
  } else {
    static_assert(std::is_invocable_v<decltype(M), T&, int>, "a scene method takes nothing or one int");
    return {name, [](Component& c, int a) { (static_cast<T&>(c).*M)(a); }, true};
  }
}
#define PL_SCENE_METHOD(Type, Name) ::pl::sceneMethod<Type, &Type::Name>(#Name)

// A bound call: run `method` of the target's table on the target, passing `argument` to a
// method that takes one.
struct SceneCall {
  Handle<Component> target;
  MethodId method = kNoMethod;
  std::optional<int> argument;

  void visitHandles(HandleVisitor& v) { v(target); }
};

// Binds a method of `target` by its scene name. A name the target's type does not offer (or a
// type that offers none, or an argument where the method takes none, or none where it takes
// one) is logged, naming the object, the type and the name, and gives a call that does nothing.
SceneCall bindCall(Component& target, std::string_view method, std::optional<int> argument = {});

// Runs the call. A target that is gone (its object was destroyed) does nothing, as a button
// whose manager left with its scene; a method id outside the target's table (a call read from
// data that no longer fits the code) is logged and does nothing.
void invoke(const SceneCall& call);

// What a call does, for dumps and messages.
struct SceneCallInfo {
  std::string object;     // the target's object name; empty once it is gone
  std::string component;  // the target type's scene name
  std::string method;     // the method's name; "#<id>" for an id outside the table
  std::optional<int> argument;
};
SceneCallInfo describe(const SceneCall& call);

// An ordered list of bound calls, run in order (a button's clicks, an enable or disable event).
class CallList {
 public:
  void add(SceneCall call) { calls_.push_back(std::move(call)); }
  void add(Component& target, std::string_view method, std::optional<int> argument = {}) {
    add(bindCall(target, method, argument));
  }
  // Runs every call present when it starts; a call may change the list (calls added meanwhile
  // wait for the next run, and removed ones are not run).
  void invoke() const;
  void clear() { calls_.clear(); }
  bool empty() const { return calls_.empty(); }
  size_t size() const { return calls_.size(); }
  const std::vector<SceneCall>& calls() const { return calls_; }

  void visitHandles(HandleVisitor& v) { v(calls_); }

 private:
  std::vector<SceneCall> calls_;
};

}  // namespace pl
