#pragma once
// What the folders below the level builder (analytics, rewards) may know of the level being
// played, without reaching up into it: the level manager implements it and provides it to
// the engine's services beside itself.
namespace passline {

class LevelFacts {
 public:
  virtual int levelTemplateCount() const = 0;  // the designed levels, before the random ones
  virtual bool currentLevelIsBonus() const = 0;
  virtual int getLevelProgress() const = 0;  // 0 to 100: how much of the way to the goal is covered

 protected:
  ~LevelFacts() = default;
};

}  // namespace passline
