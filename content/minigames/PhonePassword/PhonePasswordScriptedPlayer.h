#pragma once
// Unlocks the phone by touches only, as a person would. Once the pattern
// page takes the finger it makes one wrong stroke (a single circle, not an
// end of the pattern) and lifts; then it draws the pattern from the hint
// paper circle to circle, forwards or (backward) from its other end, and
// lifts. On the PIN pad it taps a wrong code (the last digit changed), then
// the right one. It reads the circles' and buttons' places from the scene.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <deque>
#include <functional>

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {
class PhonePasswordMinigameManager;
} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts

namespace heist::content::phonepassword {

namespace PP = MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;

class PhonePasswordScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeTouch = 10;
    static constexpr float PixelsPerFrame = 9.0f;

    PhonePasswordScriptedPlayer(PP::PhonePasswordMinigameManager& game, bool backward);
    ~PhonePasswordScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _stage == Stage::Done; }
    void Release() override;

private:
    enum class Stage { WaitPattern, Pattern, WaitPin, Pin, Done };
    struct Action {
        // Returns true when finished.
        std::function<bool()> Run;
    };

    engine::Vector2 ScreenOfCircle(int id) const;
    engine::Vector2 ScreenOfButton(int digit) const;
    void PlanPattern();
    void PlanPin();
    void Wait(int frames);
    void Press(std::function<engine::Vector2()> at);
    void MoveTo(std::function<engine::Vector2()> at);
    void Lift();
    void Tap(int digit);

    engine::Ref<PP::PhonePasswordMinigameManager> _game;
    bool _backward = false;
    Stage _stage = Stage::WaitPattern;
    int _readyFrames = 0;
    std::deque<Action> _actions;
    engine::Vector2 _finger;
    bool _touching = false;
};

} // namespace heist::content::phonepassword
