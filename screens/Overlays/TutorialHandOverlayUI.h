#pragma once
// The pointing hand over the level. A movement goes from one world point to
// another as seen by the movement's camera, placed in the overlay's own
// space (anchored at its lower-left corner), once or in a loop:
//   None      one move From -> To;
//   Normal    legs From -> To again and again;
//   PingPong  legs that alternate direction.
// A Drag leg fires "Drag" at its start point, stands still 1 s, moves, fires
// "DragEnd" at its end point and stands still 1 s again; other loops have no
// pause. Moves and pauses run on game time, so they stand still while the
// game is stopped. The hand's graphics hide while the chest room is open.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/Overlays/OverlayUI.h"
#include "screens/Tutorial/TutorialManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace UI::Overlays {

class TutorialHandOverlayUI : public OverlayUI {
public:
    using HandMovementData = Managers::TutorialManager::HandMovementData;

    static constexpr float DragPauseSeconds = 1.0f;
    static constexpr std::string_view DragEndTriggerFormat = "{0}End";

    static std::string_view TriggerName(HandMovementData::HandActionTypes action);
    static std::string DragEndTrigger();

    void DoHandMovement(const HandMovementData& data);
    void HideHand();
    bool IsHandShown() const;
    // The start and end of the current movement in the overlay's space.
    engine::Vector2 OverlayPoint(const engine::Camera& camera, const engine::Vector3& world) const;

    // ---- Scene data ----
    engine::Ref<engine::RectTransform> _handTransform;
    engine::Ref<engine::Animator> _handAnimator;
    std::vector<engine::Ref<engine::ui::Graphic>> _handGraphics;

protected:
    void OnInitialize() override;
    void OnBeforeOpen(const std::any&) override {}
    void OnAfterOpen(const std::any&) override {}
    void OnBeforeClose() override;
    void OnAfterClose() override {}

private:
    void StartLeg(engine::Vector2 from, engine::Vector2 to, int leg, uint64_t movement);
    void Move(engine::Vector2 from, engine::Vector2 to, uint64_t movement, std::function<void()> onComplete);
    void Pause(float seconds, uint64_t movement, std::function<void()> then);
    void SetGraphicsEnabled(bool enabled);
    void OnChestRoomOpening() { SetGraphicsEnabled(false); }
    void OnChestRoomClosed() { SetGraphicsEnabled(true); }

    Utilities::TweenWrapper _tweenWrapper;
    HandMovementData _current{{}, HandMovementData::HandActionTypes::Free, {},
                              {}, HandMovementData::LoopTypes::None,       1};
    // Bumped by every new movement and hide: a leg of an older one does nothing.
    uint64_t _movement = 0;
};

} // namespace UI::Overlays
