#pragma once
// One wave of the radio, drawn as a line of points: the player's wave, or
// the target wave (Solution) that keeps its template values. Each frame
// the first Length points ease towards a sine of amplitude SinY spaced
// SinX apart with Noise of jitter; the line is smoothed and the renderer
// shows the first Length points of the smoothed line, in this object's
// frame (placed into the world when the renderer draws in world space).
//
// The player's wave is tuned in two stages through the knob. Stage one
// (SetSinY) brings the amplitude to 2; the first call that finds it there
// hands over to the second knob and routes every later value to the
// second stage the level rule chose: the spacing to 0.6 (SetSinX) or, on
// minigame level 0, the noise to 0.1 (SetNoise). Each check looks at the
// value the previous call set, so a stage is reached one call late. The
// stage found reached fixes the radio: SpectrumFixed is raised and the
// manager plays its finish.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
class SpriteRenderer;
class TextMesh;
} // namespace engine

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

class RadioController;

class SpectrumBehaviour : public engine::Component {
public:
    static constexpr int MaxPoints = 400;
    static constexpr float SmoothSegmentSize = 0.15f;
    // A bar's x scale when full.
    static constexpr float FullBar = 0.125f;
    static constexpr float TargetSinY = 2.0f;
    static constexpr float TargetSinX = 0.6f;
    static constexpr float TargetNoise = 0.1f;
    static constexpr float StageBand = 0.01f;
    static constexpr float HoldSeconds = 0.25f;
    static constexpr float PercentagePunchScale = 0.06f;
    static constexpr float PercentagePunchSeconds = 0.2f;
    static constexpr float Bar2SlideSeconds = 0.25f;
    static constexpr const char* LengthClampedLog =
        "SpectrumBehaviour: Length {0} is more than the {1} points a wave holds; {1} are drawn";

    void Awake() override;
    void Update() override;

    // Takes the line renderer, sets its point count and applies the level
    // rule (none for the target wave). The index is not wrapped.
    void Initialize(int levelIndex);
    void SetSinY(float value);
    void SetSinX(float value);
    void SetNoise(float value);

    // Raised once, when the radio is fixed.
    engine::Event<> SpectrumFixed;
    // The second stage's setter and its hold check, chosen by the level rule.
    std::function<void(float)> SpectrumFunction;
    std::function<bool()> WaveFunction;

    bool IsFixed() const { return _spectrumFixed; }
    bool IsFirstStageDone() const { return _firstSpectrumFixed; }
    float Timer() const { return _timer; }
    const std::vector<engine::Vector3>& LinePositions() const { return _linePositions; }
    // The text the label shows for a bar's x scale: "93%".
    static std::string PercentageText(float barScaleX);
    // The points the renderer shows: the first `count` of SmoothLine(points,
    // segment), computed from only as much of the line as they need.
    static std::vector<engine::Vector3> SmoothedPrefix(const std::vector<engine::Vector3>& points, int count,
                                                       float segmentSize);

    // Hold-to-confirm: the second stage held near its goal for HoldSeconds
    // fixes the radio. Nothing in the flow calls them; they are kept for a
    // level that wants a hold instead of the band.
    bool CheckSinX() const;
    bool CheckNoise() const;
    void StartTimer();
    void ResetTimer();

    // ---- Template data ----
    engine::Ref<RadioController> _radioController;
    engine::Ref<engine::SpriteRenderer> Bar_1;
    engine::Ref<engine::SpriteRenderer> Bar_2;
    engine::Ref<engine::SpriteRenderer> ChildBar;
    engine::Ref<engine::GameObject> BarContainer;
    engine::Ref<engine::TextMesh> Percentage;
    float Tolerance = 0.05f;
    float ErrorRate = 0.5f;
    int Length = MaxPoints;
    bool Solution = false;
    float SinY = 1.0f;
    float SinX = 1.0f;
    float Noise = 0.0f;
    // Where Bar_2's parent slides in when the amplitude is reached (world).
    engine::Vector3 _bar2SlideTarget{-52.502f, -0.333f, -37.843f};
    engine::Color PositiveColor{0.30f, 0.90f, 0.40f};
    engine::Color NegativeColor{0.95f, 0.25f, 0.20f};

private:
    void ApplyLevelRule(int levelIndex);
    void ReachAmplitude();
    void Fix();
    void SetBarScaleX(float x);
    void ShowPercentage();
    void DrawWave();

    engine::Ref<engine::LineRenderer> _lineRenderer;
    std::vector<engine::Vector3> _linePositions;
    float _timer = 0.0f;
    bool _spectrumFixed = false;
    bool _enabled = false;
    bool _firstSpectrumFixed = false;
};

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
