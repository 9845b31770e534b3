#pragma once
// Plays HouseRobbery by touches only, as a person would: once the camera is
// in, it taps the valuables one after another (reading where each one's tap
// box is on screen) until the bag is full, then waits for the finish. There
// is no way to lose, so there is no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace HouseRobbery {
class HouseRobberyCollectible;
class HouseRobberyMinigameManager;
} // namespace HouseRobbery

namespace heist::content::houserobbery {

class HouseRobberyScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBetweenTaps = 14;

    explicit HouseRobberyScriptedPlayer(::HouseRobbery::HouseRobberyMinigameManager& game);
    ~HouseRobberyScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

    // Where the valuable's tap box shows on screen.
    engine::Vector2 ScreenOf(const ::HouseRobbery::HouseRobberyCollectible& valuable) const;

private:
    engine::Ref<::HouseRobbery::HouseRobberyMinigameManager> _game;
    bool _done = false;
    bool _touching = false;
    int _frames = 0;
    engine::Vector2 _finger;
};

} // namespace heist::content::houserobbery
