#pragma once
// Counts the areas of the level and their paint-end reports; once more
// than half are done the skip button slides in. Its click shows the
// accuracy and the star count, then the stars fly one by one and pay one
// coin each, and the next-level button slides in. The result is worked out
// and paid once a level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/SandPaint/SkipButton.h"

#include <vector>

namespace MiniGame::SandPaint::Scripts {

class ChangeCounterBehaviour;

class ChangeCounterManager : public engine::Component {
public:
    static constexpr float AccuracySeconds = 1.5f;
    static constexpr float AccuracyPulseScale = 1.25f;
    static constexpr float AccuracyPulseLegSeconds = 0.75f;
    static constexpr float StarCountSeconds = 2.0f;
    static constexpr float StarSpacingSeconds = 0.15f;
    static constexpr float StarFlightSeconds = 1.0f;
    static constexpr float StarSwaySeconds = 0.1f;

    std::vector<engine::Ref<ChangeCounterBehaviour>> _changeCounters;
    engine::Ref<Scripts::SkipButton> SkipButton;
    engine::Ref<Scripts::SkipButton> NextLevelButton;
    engine::Ref<engine::ui::Text> AccuracyText;
    engine::Ref<engine::ui::Text> StarText;
    std::vector<engine::Ref<engine::RectTransform>> StarPrefabs;
    engine::Ref<engine::RectTransform> ToRectTransform;

    void HandlePaintEnd();
    void CalculateAccuracy();
    void ShowSkipButton();
    void Dispose();

    int PaintEnd() const { return _paintEnd; }
    int TotalCounter() const { return _totalCounter; }
    float Accuracy() const { return _accuracy; }
    // The star label's final count for this accuracy.
    int StarCount() const;
    bool ResultShown() const { return _resultShown; }

    static std::string AccuracyLabel(float value);

protected:
    void Start() override;

private:
    void TweenGainStar();
    void FlyStar(size_t index);

    int _paintEnd = 0;
    int _totalCounter = 0;
    float _accuracy = 0;
    bool _resultShown = false;
    bool _subscribed = false;
};

} // namespace MiniGame::SandPaint::Scripts
