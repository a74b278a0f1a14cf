#pragma once
// One button of the skin screen: its lock badge, the roulette's highlight, the rewarded-video
// badge and press counter, and the mark of the skin the team wears. Its object is named after
// its skin number on the page.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Image;
class Text;
}  // namespace pl

namespace passline {

class ButtonInfo : public pl::Behaviour {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  pl::Handle<pl::Image> LockImage;
  pl::Handle<pl::Text> Number;  // shown only
  pl::Handle<pl::Image> AnimationImage;
  pl::Handle<pl::Image> RewardedVideo;
  pl::Handle<pl::Text> RewardedVideoText;
  int RewardedLength = 3;
  pl::Handle<pl::Image> SelectedImage;  // shown while the team wears this skin
  void visitHandles(pl::HandleVisitor& v) override {
    v(LockImage, Number, AnimationImage, RewardedVideo, RewardedVideoText, SelectedImage);
  }

  void RewardedVideoBtn();    // a press on a rewarded-video skin
  void UpdateRewardedText();  // "presses/required"
  void SelectBtn();           // a press that dresses the team in this skin, when it is unlocked
  int skinNumber() const;     // read back from the object's name; -1 if it is not a number
};

}  // namespace passline
