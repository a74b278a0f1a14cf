#pragma once
// The settings panel behind the main menu's gear: the sound, music and reduced-motion switches
// and the game's version.
// The choice is kept in the progress store and honoured at once; the game is in the `Setting`
// state while the panel is open.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class Text;
}

namespace passline {

class SettingsHandler : public pl::Behaviour {
 public:
  const pl::MethodTable* sceneMethods() const override;  // what the scene's bindings call
  static constexpr const char* kVersion = "1.0.0";

  pl::Handle<pl::GameObject> SettingsDialogue;
  pl::Handle<pl::Text> SoundStateText;  // the switch's label, "ON" or "OFF"
  pl::Handle<pl::Text> MusicStateText;
  pl::Handle<pl::Text> MotionStateText;  // "ON" while motion is reduced
  void visitHandles(pl::HandleVisitor& v) override { v(SettingsDialogue, SoundStateText, MusicStateText, MotionStateText); }

  void awake() override;
  void start() override;  // applies the stored choices to this scene
  void onDestroy() override;

  void Open();   // from the main menu only
  void Close();
  void ToggleSound();
  void ToggleMusic();
  void ToggleReducedMotion();

 private:
  void apply();
};

}  // namespace passline
