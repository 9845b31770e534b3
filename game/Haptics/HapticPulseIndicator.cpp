/*
 * Builds and drives a small on-screen flash for haptics. Pulse finds the single live indicator or
 * has Create build its canvas, dot and label, then Show restarts the flash: it cancels the running
 * tweens, sets the starting look from the intensity and starts new fades. The tweens ignore the
 * time scale. The static reference is cleared when the registered object is destroyed, so the next
 * pulse builds a fresh one.
 */
#include "game/Haptics/HapticPulseIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace heist::game {

namespace {

constexpr float DotSize = 18.0f;
constexpr float Margin = 14.0f;
// Above every screen the game opens.
constexpr int SortingOrder = 32000;

// Keeps the colour and zeroes its alpha, so a newly built indicator is invisible until Show raises
// the alpha.
engine::Color Hidden(engine::Color c) {
    c.a = 0.0f;
    return c;
}

} // namespace

HapticPulseIndicator* HapticPulseIndicator::Create() {
    using engine::GameObject;
    GameObject* root = GameObject::Create("HapticPulseIndicator");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = SortingOrder;
    canvas->OverrideSorting = true;
    auto* self = root->AddComponent<HapticPulseIndicator>();

    GameObject* dotObject = GameObject::Create("Dot", root);
    auto* dotRect = dotObject->AddComponent<engine::RectTransform>();
    // Anchors and pivot all sit at the parent's top-right corner, so negative offsets move the dot
    // inwards: its right and top edges lie 14 units from the canvas edges.
    dotRect->SetAnchorMin(engine::Vector2(1, 1));
    dotRect->SetAnchorMax(engine::Vector2(1, 1));
    dotRect->SetPivot(engine::Vector2(1, 1));
    dotRect->SetSizeDelta(engine::Vector2(DotSize, DotSize));
    dotRect->SetAnchoredPosition(engine::Vector2(-Margin, -Margin));
    auto* dot = dotObject->AddComponent<engine::ui::Image>();
    dot->Color = Hidden(engine::Color(1.0f, 0.55f, 0.2f, 1.0f));
    dot->RaycastTarget = false;
    self->_dot = dot;

    GameObject* labelObject = GameObject::Create("Kind", root);
    auto* labelRect = labelObject->AddComponent<engine::RectTransform>();
    labelRect->SetAnchorMin(engine::Vector2(1, 1));
    labelRect->SetAnchorMax(engine::Vector2(1, 1));
    labelRect->SetPivot(engine::Vector2(1, 1));
    labelRect->SetSizeDelta(engine::Vector2(180, DotSize + 4));
    // The label's right edge lies 14 + 18 + 8 = 40 units from the canvas edge, 8 clear of the
    // resting dot. Its box is 4 units taller than the dot and starts 2 higher, spanning 12 to 34
    // against the dot's 14 to 32, so both are centred at 23.
    labelRect->SetAnchoredPosition(engine::Vector2(-(Margin + DotSize + 8), -(Margin - 2)));
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    label->FontSize = 13;
    label->Alignment = engine::TextAnchor::UpperRight;
    label->Color = Hidden(engine::Color(1, 1, 1, 1));
    label->RaycastTarget = false;
    self->_label = label;
    return self;
}

void HapticPulseIndicator::Pulse(const std::string& kind, float intensity) {
    HapticPulseIndicator* self = _instance.Get();
    // An indicator already being torn down can still be referenced, and drawing on it would be
    // lost, so it is replaced.
    if (!self || self->IsDestroying()) {
        self = Create();
        _instance = self;
    }
    self->Show(kind, intensity);
}

void HapticPulseIndicator::Show(const std::string& kind, float intensity) {
    // Counted before the graphics are checked, so a pulse with nothing to draw on still counts.
    ++_pulses;
    // Clamping would let NaN through into the alpha and the scale. Every non-finite value becomes
    // 0, so infinity gives the weakest flash, not the strongest.
    float strength = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
    auto* dot = _dot.Get();
    auto* label = _label.Get();
    if (!dot || !label) return;
    engine::Ref<engine::Object> dotHost(dot);
    engine::Ref<engine::Object> labelHost(label);
    // A pulse may arrive while the previous one is fading. Without these cancels the old tweens
    // would keep pulling the alpha and scale down against the new ones.
    engine::Tween::Cancel(dotHost);
    engine::Tween::Cancel(labelHost);
    engine::Tween::Cancel(engine::Ref<engine::Object>(dot->GetGameObject()));

    engine::Color c = dot->Color;
    // Even strength 0 leaves the dot visible at 0.35. A strength of 0.4 gives 0.61, and full
    // strength gives 1.
    c.a = 0.35f + 0.65f * strength;
    dot->Color = c;
    label->SetText(kind);
    engine::Color lc = label->Color;
    lc.a = 0.8f;
    label->Color = lc;

    engine::Ref<engine::ui::Image> dotRef(dot);
    engine::Ref<engine::ui::Text> labelRef(label);
    engine::Tween::Alpha(
        dotHost, [dotRef] { return dotRef->Color; }, [dotRef](const engine::Color& v) { dotRef->Color = v; },
        0.0f, FadeSeconds)
        .SetIgnoreTimeScale(true);
    // The label fades over 0.7 s, twice as long as the dot, which leaves time to read the kind.
    engine::Tween::Alpha(
        labelHost, [labelRef] { return labelRef->Color; },
        [labelRef](const engine::Color& v) { labelRef->Color = v; }, 0.0f, FadeSeconds * 2.0f)
        .SetIgnoreTimeScale(true);
    // Strength 0.4 starts the dot at 1.24 times its size and full strength at 1.6. With the pivot
    // in the top-right corner it grows inwards and never past the margin.
    float pop = 1.0f + 0.6f * strength;
    dot->GetTransform()->SetLocalScale(engine::Vector3(pop, pop, 1));
    engine::Tween::Scale(dot->GetTransform(), engine::Vector3::One(), FadeSeconds).SetIgnoreTimeScale(true);
}

void HapticPulseIndicator::OnDestroy() {
    // If Pulse has already replaced this object, the reference points to the new one and must be
    // kept.
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace heist::game
