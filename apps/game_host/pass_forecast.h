#pragma once
// What the bot foresees while a pass would be on its way: where each guard's sweep will have
// taken it, when a running opponent will start to back away (towards the passer) and how far
// he will have walked, which opponents a barrel on the path will put out of play, and where
// the hurdles' bars will be (once it has watched a whole swing of each; before that it keeps
// clear of all the ground a bar sweeps). It judges a drawn path by the smallest gap it leaves,
// both to the opponents as the finger draws it and to every danger as the ball runs along it.
#include <deque>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace passline {

class AIController;
class HurdleTrigger;
class HurdlesHandler;

class PassForecast {
 public:
  // Units a second along a drawn path: the pace of a pass, and the slower pace it keeps once
  // a near miss has made it a super pass. A path is judged at both.
  static constexpr float kBallSpeeds[] = {2.0f, 1.0f};
  static constexpr float kKickDelay = 0.65f;      // from the finger's lift to the ball's start
  static constexpr float kDrawFrameSeconds = 1.0f / 60;

  // Reads the pitch as it stands; call once a frame, so that sweeps' directions are known.
  void observe();
  // Foresees the guards' sweeps for the paths judged this frame: call after observe() and
  // before clearance(), on the frames a path is planned.
  void prepare();
  // Without foresight a player judges a path by where everybody stands now: guards hold
  // their spot, runners do not back away, no barrel's blast is counted on, and a hurdle is
  // kept clear of wherever its bar may swing.
  void setForesight(bool on) { foresight_ = on; }
  // The smallest gap along the path (pitch x, z points, drawn one a frame from now) between
  // the finger or the ball and any danger. Larger is safer; below about 0.2 the path is
  // refused or the ball taken.
  float clearance(const std::vector<pl::Vec2>& path) const;

 private:
  struct Guard {
    pl::Handle<AIController> ai;
    float z = 0, lo = 0, hi = 0;  // the row and the two turning points of its sweep
    float lastX = 0;
    int dir = 1;  // +1 towards hi
    std::vector<float> xAtStep;  // foreseen x, one per physics step from now
  };
  struct Runner {
    pl::Vec2 at{0, 0};
    bool walking = false;
  };
  // Where a hurdle's volume stood on the grass: its footprint, a stretch and a half width.
  struct Footprint {
    double time = 0;  // game seconds
    pl::Vec2 a{0, 0}, b{0, 0};
  };
  // A hurdle volume watched over its last swing: the swing repeats, so where it will stand in
  // s seconds is where it stood a whole number of swings before then.
  struct HurdleTrack {
    pl::Handle<HurdleTrigger> volume;
    float period = 0;  // seconds of one swing; 0 when it does not repeat
    float halfWidth = 0;
    std::deque<Footprint> seen;  // oldest first
    bool seenNow = false;       // observed on this frame
    bool timed(double now) const { return period > 0 && !seen.empty() && seen.front().time <= now - period; }
    Footprint at(double when, double now) const;
  };
  struct Hurdle {
    pl::Vec2 a{0, 0}, b{0, 0};  // the stretch its bar sweeps, for a hurdle not yet timed
    float reach = 0;
    const HurdleTrack* track = nullptr;  // set once a whole swing has been watched
    pl::Vec2 lo{0, 0}, hi{0, 0};  // a box round every place the bar's stretch is judged at
  };
  void watchHurdle(HurdlesHandler& h, HurdleTrigger& volume);
  void foresee(Guard& g) const;
  pl::Vec2 guardAt(const Guard& g, float t) const;
  static pl::Vec2 runnerAt(const Runner& r, float t, float triggeredAt);
  const std::vector<float>& arrivals(const std::vector<pl::Vec2>& path, float speed) const;
  float opponentGap(const std::vector<pl::Vec2>& path, float speed) const;
  // The smaller of `within` and the path's gap to the hurdles.
  float hurdleGap(const std::vector<pl::Vec2>& path, float speed, float within) const;
  float fingerGap(const std::vector<pl::Vec2>& path) const;

  bool foresight_ = true;
  std::vector<Guard> guards_;
  std::vector<Runner> runners_;
  std::vector<pl::Vec2> barrels_;  // intact ones
  std::vector<Hurdle> hurdles_;
  std::vector<HurdleTrack> tracks_;
  std::vector<pl::Handle<pl::GameObject>> hazardObjects_;  // the pitch's barrels and hurdle volumes
  size_t scannedObjects_ = 0;  // the engine's object count when they were found
  const void* scannedLevel_ = nullptr;  // and the level manager of that scene
  double now_ = 0;
  float pace_ = 2, superPace_ = 2;  // units a second along a path now, and in a super pass
  mutable std::vector<float> times_;  // scratch: when the ball reaches each point
};

}  // namespace passline
