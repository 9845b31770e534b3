#pragma once
// Plays a CableConnection level by touches only, as a person would. The
// first part: on the car, the finger rubs the screen in small circles
// until the door is open; on the box, it holds until the box opens
// (pressing again when the box was not listening yet). The
// second part: for each colour, the finger picks up one loose end, drags
// it in a few steps onto its partner's screen point and lets go once the
// two have joined. There is no way to fail, so there is no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace CableConnection {
class CableConnectionMinigameManager;
class RopeController;
} // namespace CableConnection

namespace heist::content::cableconnection {

class CableConnectionScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int DragSteps = 8;

    explicit CableConnectionScriptedPlayer(::CableConnection::CableConnectionMinigameManager& game);
    ~CableConnectionScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

private:
    void FirstPart();
    void SecondPart();
    void Touch(engine::TouchPhase phase, const engine::Vector2& at);
    engine::Vector2 ScreenOf(::CableConnection::RopeController* end) const;

    engine::Ref<::CableConnection::CableConnectionMinigameManager> _game;
    bool _touching = false;
    bool _done = false;
    int _frame = 0;
    engine::Vector2 _at;
    engine::Ref<::CableConnection::RopeController> _held;
    engine::Ref<::CableConnection::RopeController> _partner;
    int _step = 0;
};

} // namespace heist::content::cableconnection
