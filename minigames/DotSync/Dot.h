#pragma once
// A coloured dot. A swipe moves it one step to the neighbour that lies that
// way, if that slot is free; the move is a 0.1 s tween held in _moveTween.
// A new move first lands the held one at once (its completion runs, so an
// unfinished direction move still raises MoveFinished and fulfils what it
// was heading for). Completions may start moves of their own (a slot
// re-aims its dot when a move ends); whatever they hold is landed or
// replaced too, so no tween is ever left running unheld.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/Utilities/TweenWrapper.h"
#include "minigames/DotSync/Direction.h"
#include "minigames/DotSync/DotColor.h"

namespace DotSync {

class DotSlot;
class DotSyncAssets;

class Dot : public engine::Component {
public:
    static constexpr float MoveSeconds = 0.1f;
    static constexpr float HapticSeconds = 0.1f;

    // A direction move ended (or was landed early).
    engine::Event<> MoveFinished;

    void Initialize(DotColor dotColor, DotSyncAssets* dotSyncAssets, DotSlot* dotSlot);
    void Move(Direction direction);
    // To the slot's move-to point, raising nothing.
    void Move();
    void MoveToMoveToTransform() { Move(); }
    DotColor GetDotColor() const { return _dotColor; }
    DotSlot* GetDotSlot() const;
    bool IsMoving() const { return _moveTween.HasActiveTween() && _moveTween.Handle().IsTweening(); }

private:
    // Runs the held tween's completion now, and that of any tween it started in turn.
    void LandHeldMove();
    // Keeps the new tween, dropping (without its completion) one a completion left behind.
    void HoldMove(engine::TweenHandle handle);

    engine::Ref<DotSyncAssets> _dotSyncAssets;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<DotSlot> _dotSlot;
    Utilities::TweenWrapper _moveTween;
    DotColor _dotColor = DotColor::None;
    engine::Ref<engine::TrailRenderer> _trail;
};

} // namespace DotSync
