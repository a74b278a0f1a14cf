#pragma once
// Says why a drawn path was refused, where it went wrong: a cross on the pitch at the spot and
// a word beside it ("Blocked!" where it met an opponent), shown for a moment while the line is
// taken back in red. It follows the spot as the camera moves.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pl {
class Text;
}

namespace passline {

class PathRefusalMarker : public pl::Behaviour {
 public:
  pl::Handle<pl::GameObject> Mark;  // the cross and the word, moved to the spot
  pl::Handle<pl::Text> Reason;
  void visitHandles(pl::HandleVisitor& v) override { v(Mark, Reason); }
  pl::SequenceHandle HideCor;

  static constexpr float kShowSeconds = 1.1f;
  static constexpr float kHalfWidth = 220;  // half the word's plate, in canvas units
  static constexpr const char* kBlocked = "Blocked!";             // the path met an opponent
  static constexpr const char* kNoTeamMate = "Reach a team-mate";  // it ended on nobody
  static constexpr const char* kStartOnBall = "Start at the ball";  // it began too far from the carrier

  void awake() override;
  void lateUpdate() override;
  void Show(pl::Vec3 spot, const char* reason);
  bool Showing() const;

 private:
  pl::Sequence DelayHide(float seconds);
  pl::Vec3 spot_{0, 0, 0};
};

}  // namespace passline
