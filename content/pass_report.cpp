/*
 * Reads the line controller, the level manager and the shot meter as they stand and turns them
 * into JSON; a missing controller or meter gives null for its whole part.
 */
#include "content/pass_report.h"

#include <nlohmann/json.hpp>

#include "level/level_manager.h"
#include "passing/line_controller.h"
#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"
#include "shot/hit_point_meter_handler.h"

namespace passline {

nlohmann::json reportLine() {
  const LineController* lc = pl::service<LineController>();
  if (!lc) return nullptr;
  // Without a line renderer points is 0, and without a level manager shotPhase is false.
  return {{"points", lc->LR ? lc->LR->positionCount() : 0},
          {"path", lc->linePositions.size()},
          {"locked", lc->DoneDrawing},
          {"shotPhase", pl::service<LevelManager>() && pl::service<LevelManager>()->PenalityKickTime}};
}

nlohmann::json reportMeter() {
  const HitPointMeterHandler* meter = pl::service<HitPointMeterHandler>();
  if (!meter) return nullptr;
  const bool shown = meter->HitPointParent && meter->HitPointParent->activeInHierarchy();
  // Stays 0 when the slider or the centre is missing, so m then reads as dead centre. With both,
  // an offset of half kMeterReach gives an m of 0.5.
  float offset = 0;
  if (meter->Slider && meter->CenterPoint)
    offset = pl::distance(meter->Slider->localPosition(), meter->CenterPoint->localPosition());
  return {{"shown", shown},
          {"sweeping", meter->Slider && pl::tween::isTweening(meter->Slider->gameObject())},
          {"offset", offset},
          {"m", pl::inverseLerp(0, HitPointMeterHandler::kMeterReach, offset)},
          {"hitPoint", meter->HitPointtogive}};
}

}  // namespace passline
