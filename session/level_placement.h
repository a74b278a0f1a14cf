#pragma once
// Where the rosters put what they make: under the current level's clone.
#include "platform/core/math.h"

namespace pl {
class GameObject;
}

namespace passline {

// An inactive clone of `templ`, made at the world origin, then parented to the current level
// (keeping its world pose) and given this local pose and a unit scale.
pl::GameObject& cloneIntoCurrentLevel(const pl::GameObject& templ, pl::Vec3 localPosition, pl::Vec3 localEuler);

}  // namespace passline
