#pragma once
// Names the game shares with its saved data and its trigger code: the progress keys, the
// reward identifiers and the scene-object tags.
namespace passline {

struct GameConstraints {
  // Player's settings; written when first changed, so they are not among the first-run keys.
  static constexpr const char* SettingSound = "SettingSound";
  static constexpr const char* SettingMusic = "SettingMusic";
  // 1: no shake or slow motion; 0: full motion; absent: as the device's own setting says.
  static constexpr const char* SettingReducedMotion = "SettingReducedMotion";
  // Shown-once teaching: 1 once the player has taken a first shot (the meter's hint goes).
  static constexpr const char* ShotMeterHint = "ShotMeterHint";
  // 1 once the card that shows a new idea has been seen (skipped or read): a runner, a guard,
  // a barrel, a spring board, a hurdle, a pass that must curve. Absent: not yet seen.
  static constexpr const char* IntroRunner = "IntroRunner";
  static constexpr const char* IntroGuard = "IntroGuard";
  static constexpr const char* IntroBarrel = "IntroBarrel";
  static constexpr const char* IntroSpring = "IntroSpring";
  static constexpr const char* IntroHurdle = "IntroHurdle";
  static constexpr const char* IntroCurve = "IntroCurve";
  static constexpr const char* GameVersion = "GameVersion";
  static constexpr const char* Skin = "Skin";
  static constexpr const char* Coins = "Coins";
  static constexpr const char* Gems = "Gems";
  static constexpr const char* Keys = "Keys";
  static constexpr const char* RewardedVideoCountCharacter = "RewardedVideoCountCharacter";
  static constexpr const char* Level = "Level";
  static constexpr const char* LevelIndex = "LevelIndex";
  static constexpr const char* LevelsRandomizationOrder = "LevelsRandomizationOrder";
  static constexpr const char* DistancePatchIndex = "DistancePatchIndex";
  static constexpr const char* LevelWinNumber = "LevelWinNumber";
  static constexpr const char* AllLevelCount = "AllLevelCount";
  static constexpr const char* AllLevelPassage = "AllLevelPassage";
  static constexpr const char* HighScore = "HighScore";
  static constexpr const char* Tutorial = "Tutorial";
  static constexpr const char* SpringTutorial = "SpringTutorial";
  static constexpr const char* RateUsStatus = "RateUsStatus";
  static constexpr const char* RetryStatus = "RetryStatus";
  // A chest opened by the keys and not yet closed (1), and the cards already turned over in
  // it (their names, space-separated): a chest is owed until the player closes it.
  static constexpr const char* ChestPending = "ChestPending";
  static constexpr const char* ChestOpened = "ChestOpened";
  // The skin the team wears, as type × 10 + number; absent: the team's own kit.
  static constexpr const char* SelectedSkin = "SelectedSkin";
  // Reward identifiers, not keys.
  static constexpr const char* RewardedVideoSkipLevel = "RewardedVideoSkipLevel";
  static constexpr const char* RewardedVideoDoubleCoinLevelComplete = "RewardedVideoDoubleCoinLevelComplete";
};

struct Tags {
  static constexpr const char* FootBall = "FootBall";
  static constexpr const char* Player = "Player";
  static constexpr const char* Opponent = "Opponent";
  static constexpr const char* Coin = "Coin";
  static constexpr const char* PlayerDetector = "PlayerDetector";
  static constexpr const char* GoalPlayerDetector = "GoalPlayerDetector";
  static constexpr const char* NearMissCollider = "NearMissCollider";
};

}  // namespace passline
