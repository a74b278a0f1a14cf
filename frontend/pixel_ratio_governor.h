#pragma once
// Chooses how many drawing-buffer pixels a page gives each CSS pixel. A phone's own ratio
// runs to 3 or more, where the GPU fills more than twice the pixels of ratio 2 for detail the
// eye hardly sees, and a dense phone then drops frames; so the ratio is capped at 2, lowered
// a step at a time while frames run long and raised again once they have run on time for a
// while. It never goes below the floor at which the HUD's smallest texts stay sharp, and a
// raise that brings the long frames back is tried again only after twice the wait.
namespace pl {

class PixelRatioGovernor {
 public:
  static constexpr double kCap = 2.0;        // the most drawn on any screen
  static constexpr double kFloor = 1.5;      // the least on a dense screen (less on one that has less)
  static constexpr double kStep = 0.25;      // one lowering or raising
  static constexpr double kLongMs = 21.0;    // a window's mean frame longer than this is slow (under ~48 fps)
  static constexpr double kOnTimeMs = 18.0;  // one shorter than this is on time (a 60 Hz screen's pace)
  static constexpr double kWindowMs = 1000;  // frames are judged a second's worth at a time
  static constexpr double kGapMs = 250;      // a longer gap is a stall (a hidden page), not a frame
  static constexpr double kFirstWaitMs = 3000;  // on time this long before a raise is tried
  static constexpr double kLongestWaitMs = 60000;

  // The device's own ratio (window.devicePixelRatio); starts at it, capped.
  void setDeviceRatio(double ratio);
  double ratio() const { return ratio_; }
  double target() const;  // the device's ratio capped: what a fast enough device draws at
  double floor() const;

  // One browser frame that took `ms` since the last; true when the ratio changed.
  bool frame(double ms);

 private:
  double device_ = 1;
  double ratio_ = 1;
  double windowMs_ = 0;
  int windowFrames_ = 0;
  double onTimeMs_ = 0;
  double waitMs_ = kFirstWaitMs;
  bool justRaised_ = false;
};

}  // namespace pl
