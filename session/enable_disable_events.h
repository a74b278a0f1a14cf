#pragma once
// Runs scene-bound calls when its object is shown or hidden.
#include "platform/core/behaviour.h"
#include "platform/core/scene_call.h"

namespace passline {

class EnableDisableEvents : public pl::Behaviour {
 public:
  pl::CallList EnableAction;
  pl::CallList DisableAction;

  void onEnable() override { EnableAction.invoke(); }
  void onDisable() override { DisableAction.invoke(); }
  void visitHandles(pl::HandleVisitor& v) override { v(EnableAction, DisableAction); }
};

}  // namespace passline
