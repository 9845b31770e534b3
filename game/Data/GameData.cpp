/*
 * Holds level, money, key count, vibration and spin count in memory, backed by one integer key
 * each in the store. LoadFromStorage is the only place that reads the store and the only one that
 * corrects values; the setters keep and save what they are given, so range checks belong to their
 * callers. Until it has run, the getters return the member defaults.
 */
#include "game/Data/GameData.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"

namespace Managers::Data {

using engine::Store;

void GameData::LoadFromStorage() {
    _currentLevel = Store::GetInt(CurrentLevelKey, 0);
    if (_currentLevel < 0) {
        // The level index is never negative; a damaged value restarts the road.
        engine::Log::Warning("saved level {0} is negative; starting at level 0", _currentLevel);
        // The correction stays in memory: a saved -3 remains in the store, and warns again on the
        // next load, until SetCurrentLevel writes over it. Both money values below behave
        // likewise.
        _currentLevel = 0;
    }
    _score = Store::GetInt(ScoreKey, 0);
    _secondaryScore = Store::GetInt(SecondaryScoreKey, 0);
    // Money is never below zero either: spending checks the balance first.
    if (_score < 0) {
        engine::Log::Warning("saved money {0} is negative; starting with none", _score);
        _score = 0;
    }
    if (_secondaryScore < 0) {
        engine::Log::Warning("saved secondary money {0} is negative; starting with none", _secondaryScore);
        _secondaryScore = 0;
    }
    _currentKeyCount = Store::GetInt(CurrentKeyCountKey, 0);
    // The default of 1 keeps vibration on for a player who has never changed it.
    _vibration = Store::GetInt(VibrationKey, 1) != 0;
    _rewardedSpinCount = Store::GetInt(RewardedSpinCountKey, 0);
}

void GameData::SetCurrentLevel(int value) {
    _currentLevel = value;
    Store::SetInt(CurrentLevelKey, value);
}

void GameData::SetScore(int value) {
    _score = value;
    Store::SetInt(ScoreKey, value);
}

void GameData::SetSecondaryScore(int value) {
    _secondaryScore = value;
    Store::SetInt(SecondaryScoreKey, value);
}

void GameData::SetCurrentKeyCount(int value) {
    _currentKeyCount = value;
    Store::SetInt(CurrentKeyCountKey, value);
}

void GameData::SetVibration(bool value) {
    _vibration = value;
    Store::SetInt(VibrationKey, value ? 1 : 0);
}

void GameData::SetRewardedSpinCount(int value) {
    _rewardedSpinCount = value;
    Store::SetInt(RewardedSpinCountKey, value);
}

} // namespace Managers::Data
