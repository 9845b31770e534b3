#pragma once
// The hint band: "tap" until the thief is tapped, then "drag" until the
// player first drags the broom; then it goes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"

#include <string>

namespace heist::content::collectgarbage {

class CollectGarbageHint : public engine::Component {
public:
    static constexpr const char* TapText = "Tap to grab the broom";
    static constexpr const char* DragText = "Sweep the loot into the bin";

    void Start() override;
    void OnDestroy() override;

    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _input;
    engine::Ref<CollectGarbage::CollectLeavesBroomMover> _mover;
    engine::Ref<engine::ui::Text> _text;

private:
    void OnPress(const engine::PointerEventData&);
    void OnDrag(const engine::PointerEventData&);
    void Detach();
};

} // namespace heist::content::collectgarbage
