#pragma once
// Turns one finger's drag into swipes. A swipe segment starts where the
// finger went down; each time the finger is at least _minSwipeLength pixels
// from the segment's start, the segment's angle picks one of eight
// directions (an angle exactly on a boundary picks none) and the next
// segment starts there. So one long drag raises a swipe per stretch.
// A segment start of exactly (0, 0) stands for "no segment": a press on the
// screen's corner pixel raises nothing until the finger lifts.
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "game/Input/PlayerInputBase.h"
#include "minigames/DotSync/Direction.h"

#include <optional>

namespace DotSync {

class DotSyncInput : public PlayerInputBase {
public:
    // Screen pixels.
    float _minSwipeLength = 100.0f;
    engine::Event<Direction> Swiped;
    engine::Vector2 _pos;

    // The direction of a turn t = atan2(y, x) / pi in -1..1; none on a boundary.
    static std::optional<Direction> DirectionOfTurn(float t);
    static std::optional<Direction> DirectionOf(const engine::Vector2& delta);

protected:
    void InitOnActivate() override;
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectDragged(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData& data) override;
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
};

} // namespace DotSync
