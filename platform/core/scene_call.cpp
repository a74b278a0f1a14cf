/*
 * Looks a scene method up by name once, at binding, and from then on calls it by its index.
 * bindCall checks name and argument against the target's method table; invoke fetches target and
 * table again, since the object may be gone by then. A CallList runs its calls in order.
 */
#include "platform/core/scene_call.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pl {

std::optional<MethodId> MethodTable::find(std::string_view name) const {
  // The id is the position in the table, so reordering methods changes what a bound id means; of
  // two equal names the first wins.
  for (size_t i = 0; i < methods_.size(); ++i)
    if (methods_[i].name == name) return static_cast<MethodId>(i);
  return std::nullopt;
}

SceneCall bindCall(Component& target, std::string_view method, std::optional<int> argument) {
  const MethodTable* table = target.sceneMethods();
  const std::optional<MethodId> id = table ? table->find(method) : std::nullopt;
  if (!id) {
    log::error(Err::SceneCallUnknownMethod, "Binding '{}' on '{}': {} offers no such method to the scene", method,
               target.gameObject().name(), table ? table->typeName() : std::string_view("the component"));
    return {};
  }
  if (table->at(*id)->takesArgument != argument.has_value()) {
    // The two sides differ here, so a binding that gives 5 means the method takes none.
    log::error(Err::SceneCallBadArgument, "Binding '{}.{}' on '{}': the method takes {}, the binding gives {}",
               table->typeName(), method, target.gameObject().name(), argument ? "none" : "one integer",
               argument ? "one" : "none");
    return {};
  }
  return {&target, *id, argument};
}

void invoke(const SceneCall& call) {
  Component* target = call.target.get();
  if (!target || target->gameObject().isDestroyed()) return;
  const MethodTable* table = target->sceneMethods();
  const SceneMethod* m = table ? table->at(call.method) : nullptr;
  if (!m) {
    log::error(Err::SceneCallUnknownMethod, "Bound call on '{}': {} has no scene method #{}; nothing was called",
               target->gameObject().name(), table ? table->typeName() : std::string_view("the component"),
               call.method);
    return;
  }
  // A call bound without an argument passes 0.
  m->call(*target, call.argument.value_or(0));
}

SceneCallInfo describe(const SceneCall& call) {
  SceneCallInfo info;
  info.argument = call.argument;
  const Component* target = call.target.get();
  const MethodTable* table = target ? target->sceneMethods() : nullptr;
  if (target) info.object = target->gameObject().name();
  if (table) info.component = table->typeName();
  const SceneMethod* m = table ? table->at(call.method) : nullptr;
  // With no target or table the number stands in, such as "#2".
  info.method = m ? std::string(m->name) : "#" + std::to_string(call.method);
  return info;
}

void CallList::invoke() const {
  // By index, against the size at the start: a call may add to this list or clear it.
  const size_t n = calls_.size();
  // Of three calls, one added by the first waits for the next invoke; if the first clears the
  // list, the loop ends.
  for (size_t i = 0; i < n && i < calls_.size(); ++i) {
    const SceneCall call = calls_[i];  // a copy: the list may grow under it
    pl::invoke(call);
  }
}

}  // namespace pl
