#pragma once
// The meter of the detector: its bars, lowest first, and the two guide
// lights. A run lights bar i (i × 0.15 × Speed)² seconds after it starts, up
// to the object's level; the last bar sets the guide light (blinking fake
// below level 5, steady real from 5) and fires the trigger. Leaving the
// object before that cancels the run and drops the lit bars from the top,
// 0.04 s apart. A locked meter ignores runs and turn-offs: a full reading
// stays up once the finger has lifted.
//
// The run's delayed calls are hosted on the meter object (_meter), so
// cancelling them there cancels the run, and they go with the minigame.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class ColorBar;
class DetectorTrigger;
class DiamondDetectorBehaviour;

class DetectMeter {
public:
    static constexpr float StepSeconds = 0.15f;
    static constexpr float DropSeconds = 0.04f;
    static constexpr int RealFrom = 5;
    static constexpr float BlinkSeconds = 0.5f;
    static constexpr float BarIntensity = 1.0f;
    static constexpr float BarSharpness = 0.9f;

    // When bar i lights after a run starts.
    static float BarDelay(int i, float speed);

    void Run(int level);
    void TurnOff();
    void TurnOffGuideLight();
    void Reset();
    void SetGuideLight(int level);

    engine::GameObject* RealSign() const;
    engine::GameObject* FakeSign() const;
    int PreciousLevel() const { return _preciousLevel; }
    // A run or a drop is still pending.
    bool Pending() const;

    // ---- Template data ----
    engine::Ref<DiamondDetector_Scripts::DetectorTrigger> DetectorTrigger;
    std::vector<engine::Ref<ColorBar>> _detectMeterBars;
    engine::Ref<engine::GameObject> _meter;
    engine::Ref<engine::SpriteRenderer> _fakeLight;
    engine::Ref<engine::SpriteRenderer> _realLight;
    float Speed = 1.0f;

    bool Locked = false;
    bool ReachedMax = false;

private:
    friend class DiamondDetectorBehaviour;
    void LightBar(int i);
    void DropBar(int k);
    void CancelPending();
    static void Show(engine::SpriteRenderer* light, bool shown);

    // The behaviour that owns this record: the delayed calls reach it through this.
    engine::Ref<DiamondDetectorBehaviour> _owner;
    int _preciousLevel = 0;
    engine::Color _fakeColor = engine::Color::White();
    bool _fakeColorKnown = false;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
