/*
 * Simulates one radio wave and turns knob values into its shape. Update eases the stored points
 * towards a moving sine, smooths them and hands them to the line renderer, while the setters
 * change SinY, SinX or Noise and the bar. Initialize must run before the knob is used, because it
 * picks the second stage's setter. SetSinY takes the knob values first: once the amplitude is
 * reached it forwards them to SpectrumFunction, until Fix ends the tuning.
 */
#include "minigames/RadioFixer/RadioWaveBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/LineSmoother.h"
#include "minigames/RadioFixer/RadioController.h"
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"

#include <algorithm>
#include <cmath>

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

using engine::Mathf;
using engine::Vector3;

namespace {
bool Near(float value, float goal) {
    return std::fabs(value - goal) <= SpectrumBehaviour::StageBand;
}
} // namespace

void SpectrumBehaviour::Awake() {
    _linePositions.assign(MaxPoints, Vector3::Zero());
}

void SpectrumBehaviour::Initialize(int levelIndex) {
    if (_linePositions.size() != size_t(MaxPoints)) _linePositions.assign(MaxPoints, Vector3::Zero());
    if (Length > MaxPoints) {
        engine::Log::Warning(LengthClampedLog, Length, MaxPoints);
        Length = MaxPoints;
    } else if (Length < 0) {
        engine::Log::Warning("SpectrumBehaviour: Length {0} is negative; no point is drawn", Length);
        Length = 0;
    }
    _lineRenderer = GetComponent<engine::LineRenderer>();
    if (auto* line = _lineRenderer.Get()) line->SetPositionCount(Length);
    _spectrumFixed = false;
    ApplyLevelRule(levelIndex);
}

void SpectrumBehaviour::ApplyLevelRule(int levelIndex) {
    // The target wave leaves here, so its template values stay and no second-stage setter is
    // chosen for it.
    if (Solution) return;
    if (levelIndex == 0) {
        Tolerance = 0.2f;
        ErrorRate = 0.01f;
        SinX = 0.5f;
        Noise = 2.0f;
        // The lambdas hold a raw this, so they must not outlive this component or be copied to
        // another.
        SpectrumFunction = [this](float v) { SetNoise(v); };
        WaveFunction = [this] { return CheckNoise(); };
    } else {
        Tolerance = 0.05f;
        ErrorRate = 0.5f;
        SinX = 2.0f;
        Noise = 0.0f;
        SpectrumFunction = [this](float v) { SetSinX(v); };
        WaveFunction = [this] { return CheckSinX(); };
    }
}

void SpectrumBehaviour::Update() {
    // Drawn before the early return, so the target wave and a fixed wave keep moving.
    DrawWave();
    if (Solution || _spectrumFixed) return;
    auto* bar = Bar_1.Get();
    if (!bar) return;
    engine::Color c = bar->GetTransform()->LocalScale().x < 0.0f ? NegativeColor : PositiveColor;
    if (auto* label = Percentage.Get()) label->Color = c;
    if (auto* child = ChildBar.Get()) child->Color = c;
}

void SpectrumBehaviour::DrawWave() {
    // The share of the gap closed this frame: 0.02 s gives 0.2, and from 0.1 s on the clamp lands
    // the point on its goal without overshooting.
    float f = Mathf::Clamp01(engine::Time::DeltaTime() * 10.0f);
    float t = engine::Time::ScaledTime();
    int count = std::min(Length, MaxPoints);
    for (int i = 0; i < count; ++i) {
        float r = engine::Random::Range(-1.0f, 1.0f);
        Vector3 goal(SinX * float(i), r * Noise + std::sin(3.0f * t + float(i)) * SinY, 0.0f);
        Vector3& p = _linePositions[size_t(i)];
        p = p + (goal - p) * f;
    }
    auto* line = _lineRenderer.Get();
    if (!line) return;
    // Only the first Length smoothed points are shown; they are computed
    // from the part of the line they come from, which gives the same points.
    std::vector<Vector3> shown = SmoothedPrefix(_linePositions, line->PositionCount(), SmoothSegmentSize);
    // The wave lives in this object's frame. A renderer drawing in world
    // space gets it placed with one matrix, instead of walking the
    // hierarchy for every point each time it measures the line.
    if (line->UseWorldSpace) {
        engine::Matrix4x4 toWorld = GetTransform()->LocalToWorldMatrix();
        for (Vector3& p : shown)
            p = toWorld.MultiplyPoint3x4(p);
    }
    line->SetPositions(shown);
}

std::vector<Vector3> SpectrumBehaviour::SmoothedPrefix(const std::vector<Vector3>& points, int count,
                                                       float segmentSize) {
    if (count <= 0 || points.empty()) return {};
    // Walk the segments as the smoother does until `count` points are made.
    // A segment's points depend on its two ends and their neighbours (the
    // tangents), so two points past the last segment used are enough.
    int n = int(points.size());
    int made = 0, last = n - 1;
    bool densify = segmentSize > 0.0f && std::isfinite(segmentSize);
    for (int i = 0; i < n; ++i) {
        ++made;
        // A segment d steps long yields int(d) points, its start included. Ends 0.5 apart with a
        // segment size of 0.15 give d = 3.33, so 3 points: the one counted above and 2 more. The
        // cap below also keeps the int conversion in range.
        if (made < count && densify && i + 1 < n) {
            float d = Vector3::Distance(points[size_t(i)], points[size_t(i) + 1]) / segmentSize;
            if (d >= 2.0f && std::isfinite(d)) made += (d > 100000.0f ? 100000 : int(d)) - 1;
        }
        if (made >= count) {
            last = std::min(n - 1, i + 2);
            break;
        }
    }
    std::vector<Vector3> prefix(points.begin(), points.begin() + last + 1);
    std::vector<Vector3> out = LineSmoother::SmoothLine(prefix, segmentSize);
    if (int(out.size()) > count) out.resize(size_t(count));
    return out;
}

void SpectrumBehaviour::SetSinY(float value) {
    if (_spectrumFixed) return;
    // Tests the amplitude left by the previous call. SinY is not written in this branch, so later
    // values come here too; the value that first finds the goal reached is already passed on to
    // the second stage.
    if (Near(SinY, TargetSinY)) {
        if (!_firstSpectrumFixed) ReachAmplitude();
        if (SpectrumFunction) SpectrumFunction(value);
        return;
    }
    SinY = Mathf::Clamp(value, -2.0f, 3.0f);
    // Zero would be a divisor below, so the bar keeps its last scale.
    if (SinY == 0.0f) return;
    // Fills up to 2 and empties again above it: SinY 1 gives 0.0625 (50%), 2.5 also gives 0.0625,
    // and -1 gives -0.0625, which Update paints in NegativeColor.
    SetBarScaleX(SinY < 2.0f ? FullBar / (2.0f / SinY) : FullBar - (SinY - 2.0f) * FullBar);
    ShowPercentage();
}

void SpectrumBehaviour::ReachAmplitude() {
    if (auto* controller = _radioController.Get()) controller->ChangeHand();
    if (auto* bar2 = Bar_2.Get()) {
        if (auto* parent = bar2->GetTransform()->Parent()) {
            parent->GetGameObject()->SetActive(true);
            engine::Tween::Move(engine::Ref<engine::Transform>(parent), _bar2SlideTarget, Bar2SlideSeconds);
        }
    }
    // From here the bar helpers and Update's colour work on the second bar. The swap comes before
    // the reset, which would otherwise empty the finished first bar.
    Bar_1 = Bar_2;
    SetBarScaleX(0.0f);
    if (auto* label = Percentage.Get()) {
        engine::Tween::Scale(engine::Ref<engine::Transform>(label->GetTransform()),
                             Vector3::One() * PercentagePunchScale, PercentagePunchSeconds)
            .SetEase(engine::Ease::Shake);
    }
    _firstSpectrumFixed = true;
}

void SpectrumBehaviour::SetSinX(float value) {
    if (_spectrumFixed) return;
    if (Near(SinX, TargetSinX)) {
        Fix();
        return;
    }
    // A value of 1.4 gives 0.6, shown as 93%; the next call then fixes the radio.
    SinX = Mathf::Clamp(2.0f - value, 0.5f, 2.0f);
    if (SinX <= 0.5f) {
        // Turned too far: the spacing jumps back to the start, the bar stays.
        SinX = 2.0f;
    } else if (SinX < 2.0f) {
        SetBarScaleX((2.0f - SinX) * FullBar / 1.5f);
    }
    ShowPercentage();
}

void SpectrumBehaviour::SetNoise(float value) {
    if (_spectrumFixed) return;
    if (Near(Noise, TargetNoise)) {
        Fix();
        return;
    }
    Noise = Mathf::Clamp(2.0f - value, -2.0f, 2.0f);
    if (Noise == 0.0f) Noise = -0.1f;
    // The bar fills up to noise 0 and falls back at half the rate beyond it: 0.1 shows 95%, -0.1
    // shows 97% and -2 shows 50%.
    if (Noise > 0.0f)
        SetBarScaleX((2.0f - Noise) * FullBar * 0.5f);
    else
        SetBarScaleX(FullBar - std::fabs(Noise) * 0.5f * FullBar * 0.5f);
    ShowPercentage();
}

void SpectrumBehaviour::Fix() {
    if (_spectrumFixed) return;
    // Set before the event, so a listener that turns the knob again cannot raise it twice.
    _spectrumFixed = true;
    SpectrumFixed.Raise();
    if (auto* manager = SpectrumFixerMinigameManager::Instance()) manager->OnFinishTask();
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
}

void SpectrumBehaviour::SetBarScaleX(float x) {
    auto* bar = Bar_1.Get();
    if (!bar) return;
    auto* t = bar->GetTransform();
    Vector3 s = t->LocalScale();
    t->SetLocalScale(Vector3(x, s.y, s.z));
}

std::string SpectrumBehaviour::PercentageText(float barScaleX) {
    // In double, so 0.125 / (2 / 1) reads 50 and not 49.99.
    double percent = double(barScaleX) * 8.0 * 100.0;
    // The small push away from zero keeps a value just under a whole percent from being cut to the
    // one below.
    return std::to_string(int(std::trunc(percent + (percent >= 0 ? 1e-4 : -1e-4)))) + "%";
}

// Reads the scale back from the bar, so the text matches it even when the setter left the bar
// alone.
void SpectrumBehaviour::ShowPercentage() {
    auto* bar = Bar_1.Get();
    auto* label = Percentage.Get();
    if (!bar || !label) return;
    label->Text = PercentageText(bar->GetTransform()->LocalScale().x);
}

// With the level rule's 0.5 and 0.05 this holds for spacings between 0.45 and 0.55.
bool SpectrumBehaviour::CheckSinX() const {
    return std::fabs(SinX - ErrorRate) < Tolerance;
}

bool SpectrumBehaviour::CheckNoise() const {
    return std::fabs(Noise - ErrorRate) < Tolerance;
}

// Adds one frame per call, so it has to be called each frame of the hold; at 0.1 s a frame the
// third call passes 0.25 s and fixes the radio.
void SpectrumBehaviour::StartTimer() {
    if (_spectrumFixed) return;
    _timer += engine::Time::DeltaTime();
    if (_timer > HoldSeconds) Fix();
}

void SpectrumBehaviour::ResetTimer() {
    _timer = 0.0f;
}

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
