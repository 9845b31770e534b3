#pragma once
// The reward features the game carries switched off (the level-complete
// popup, the tool set, the two rewarded-item popups, the saga map and the
// scratch card), each played alone: `heist --minigame NAME` boots the main
// scene as usual, moves to a placeholder level past the first, switches
// that one feature on for this run and opens it. With --autoplay it is
// driven to its end as a player would (videos watched when there are any),
// then the run prints "minigame NAME level K win" and quits. In these runs
// only, the level-complete popup's fill is saved, so runs on one data folder
// fill the bar up to the item offer.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace GameMechBehaviours::MiniGames {
class MiniGameManager;
}

namespace heist::content {

enum class RewardFeature {
    LevelCompletePopup,
    ToolSet,
    RegularRewardedPopup,
    MysteryRewardedPopup,
    SagaMap,
    ScratchCard
};

std::optional<RewardFeature> ParseRewardFeature(std::string_view name);
std::string_view NameOf(RewardFeature feature);

// The level index the features run on: the first level past the first of
// the harness's hosting kind, else of a placeholder kind, else level 1.
int RewardFeatureLevelIndex();

class RewardFeatureRun {
public:
    // `sagaLevel`: the level the saga map is asked for (negative: 5).
    RewardFeatureRun(RewardFeature feature, bool autoplay, int sagaLevel);
    ~RewardFeatureRun();
    RewardFeatureRun(const RewardFeatureRun&) = delete;
    RewardFeatureRun& operator=(const RewardFeatureRun&) = delete;

    // After every frame.
    void Step();
    bool IsOpened() const { return _phase >= Phase::Driving; }
    bool IsDone() const { return _phase == Phase::Done; }
    // Called once when the autoplay has driven the feature to its end.
    std::function<void(std::string_view name, int level)> OnDone;

private:
    enum class Phase { Booting, MovingLevel, Driving, Done };
    void Open();
    bool Drive();
    bool DriveLevelComplete();
    bool DriveToolSet();
    bool DriveRewardedPopup();
    bool DriveSagaMap();
    void Finish();

    RewardFeature _feature;
    bool _autoplay;
    int _sagaLevel;
    Phase _phase = Phase::Booting;
    int _frames = 0;
    int _step = 0;
    int _stepFrames = 0;
    engine::Ref<GameMechBehaviours::MiniGames::MiniGameManager> _host;
    engine::Ref<engine::Object> _opened;
    engine::Subscription _fillSaved;
};

} // namespace heist::content
