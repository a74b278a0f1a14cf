/*
 * Keeps the failed card's words, picture and colour for every cause in one constant table, which
 * both lookups index by the cause's number.
 */
#include "session/loss_cause.h"

namespace passline {

namespace {
struct Entry {
  const char* name;
  LossMessage message;
};
// In the enumeration's order.
constexpr Entry kEntries[] = {
    {"Unknown", {"Level failed", "Draw a path to a team-mate,\nclear of opponents", "circle", pl::rgba255(200, 208, 226)}},
    {"KeeperSave", {"Saved by the keeper!", "Stop the needle in the green:\na power shot beats him", "lock", pl::rgba255(255, 204, 42)}},
    {"RunnerSteal", {"Stolen by a runner!", "Runners chase the ball:\npass wide of them", "arrow", pl::rgba255(255, 110, 100)}},
    {"GuardGrab", {"Grabbed by a guard!", "Guards sweep across: pass\nbehind one, not into him", "cross", pl::rgba255(232, 64, 56)}},
    {"Hurdle", {"Hit a hurdle!", "Hurdles move: draw round\nthem or wait for a gap", "triangle", pl::rgba255(255, 170, 40)}},
    {"OutOfBounds", {"Out of bounds!", "Keep the path inside the lines", "play", pl::rgba255(90, 170, 255)}},
    {"RolledOut", {"Nobody there!", "End the path on a team-mate", "ring", pl::rgba255(255, 255, 255)}},
};
}  // namespace

// The cast is used directly as the index, so the cause must be a declared enumerator and a new one
// needs its row at the same position: GuardGrab is 3 and reads the fourth row. The reference
// points into the constant table and stays valid for the whole run.
const LossMessage& lossMessage(LossCause cause) { return kEntries[static_cast<int>(cause)].message; }
const char* lossCauseName(LossCause cause) { return kEntries[static_cast<int>(cause)].name; }

}  // namespace passline
