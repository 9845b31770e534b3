#pragma once
// One area's paint-end watcher: polls its change counter every frame and
// reports once, when the painted ratio passes 0.93 in its trend's
// direction; then it stops and disables itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/extras/ChangeCounter.h"
#include "minigames/SandPaint/PaintRatio.h"

#include <memory>

namespace MiniGame::SandPaint::Scripts {

class ChangeCounterBehaviour : public engine::Component {
public:
    static constexpr float TargetRatio = 0.93f;

    engine::Ref<engine::ChangeCounter> Counter;
    float PaintValue = TargetRatio;
    float Error = 0.02f;
    Trend _trend = Trend::Ascending;
    engine::BoundEvent _onPaintEnd;
    engine::Event<> OnPaintEnd;

    void SetRun(bool run) { _run = run; }
    bool IsRunning() const { return _run; }
    void DestroyCounter();
    PaintRatio* Watcher() const { return _paintCounter.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void OnWatcherEnd();

    std::unique_ptr<PaintRatio> _paintCounter;
    bool _run = false;
};

} // namespace MiniGame::SandPaint::Scripts
