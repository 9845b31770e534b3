#pragma once
// The player's saved progress and money. Each setter writes its key through
// at once; reads come from the loaded values.
#include <string_view>

namespace Managers::Data {

class GameData {
public:
    static constexpr std::string_view CurrentLevelKey = "__FISHLEVELSAVEKEY__";
    static constexpr std::string_view ScoreKey = "__SCORESAVEKEY__";
    static constexpr std::string_view SecondaryScoreKey = "__SECONDARYSCOREKEY__";
    static constexpr std::string_view CurrentKeyCountKey = "__REWARDEDKEYKEY__";
    static constexpr std::string_view VibrationKey = "__VIBRATIONKEY__";
    // No trailing double underscore: the key is spelled so on every device.
    static constexpr std::string_view RewardedSpinCountKey = "__REWARDEDSPINKEY";

    // Reads all six keys with their defaults (level 0, no money, no keys,
    // haptics on, no spins). A negative saved level reads as 0.
    void LoadFromStorage();

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int value);
    int Score() const { return _score; }
    void SetScore(int value);
    int SecondaryScore() const { return _secondaryScore; }
    void SetSecondaryScore(int value);
    int CurrentKeyCount() const { return _currentKeyCount; }
    void SetCurrentKeyCount(int value);
    // Any stored non-zero reads as on.
    bool Vibration() const { return _vibration; }
    void SetVibration(bool value);
    int RewardedSpinCount() const { return _rewardedSpinCount; }
    void SetRewardedSpinCount(int value);

private:
    int _currentLevel = 0;
    int _score = 0;
    int _secondaryScore = 0;
    int _currentKeyCount = 0;
    bool _vibration = true;
    int _rewardedSpinCount = 0;
};

} // namespace Managers::Data
