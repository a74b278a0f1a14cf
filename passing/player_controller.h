#pragma once
// A player of the team. Receiving, passing and the shot arrive with the passing game; today it
// carries the audio source that the crowd and kick cues sound from.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace pl {
class AudioSource;
}

namespace passline {

class PlayerController : public pl::Behaviour {
 public:
  pl::Handle<pl::AudioSource> AS;
  bool PassPlayer = false;
  bool PenaltyKickPlayer = false;
};

}  // namespace passline
