/*
 * Each lookup first brings the per-name handle lists up to date, then returns the first listed
 * object that is still live, active and so named.
 */
#include "apps/game_host/named_objects.h"

#include <algorithm>

namespace passline {

// The sizing reads names_, not the moved-from parameter, so names_ must stay declared before
// objects_.
NamedObjects::NamedObjects(std::vector<std::string> names) : names_(std::move(names)), objects_(names_.size()) {}

void NamedObjects::refresh(const pl::Engine& engine) {
  const auto& all = engine.objects();
  // One object leaving and another joining between two calls keeps the count equal, so the newest
  // object is compared as well.
  pl::Handle<pl::GameObject> last = all.empty() ? nullptr : all.back().get();
  // An object joins at the end of the engine's list, and a removal shortens it.
  if (listed_ && all.size() == count_ && last == last_) return;
  for (auto& list : objects_) list.clear();
  for (const auto& o : all)
    for (size_t i = 0; i < names_.size(); ++i)
      if (o->name() == names_[i]) objects_[i].push_back(o.get());
  count_ = all.size();
  last_ = last;
  listed_ = true;
}

pl::GameObject* NamedObjects::find(const pl::Engine& engine, std::string_view name) {
  const auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return engine.find(name);
  refresh(engine);
  for (const pl::Handle<pl::GameObject>& h : objects_[static_cast<size_t>(it - names_.begin())]) {
    pl::GameObject* o = h.get();
    if (o && o->activeInHierarchy() && !o->isDestroyed() && o->name() == name) return o;
  }
  return nullptr;
}

}  // namespace passline
