#pragma once
// Plays the showroom by touches only, as a person would: once the gun is
// raised it presses the middle of the screen and keeps the finger down,
// then drags a few pixels a frame to bring the gun's line of fire onto the
// first object still for sale (reading where the gun points and where the
// object stands, as a player reads the screen), and on to the next once it
// is bought. The showroom cannot be lost, so there is only this script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {
class MoneyGunMinigameManager;
class UpgradableObject;
} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts

namespace heist::content::moneygun {

namespace MG = MiniGame::MoneyGun_Minigame::MoneyGun_Scripts;

class MoneyGunScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeTouch = 6;
    // Pixels of drag a frame for each degree the gun is off, and the most a frame.
    static constexpr float PixelsPerDegree = 1.2f;
    static constexpr float MaxPixelsPerFrame = 10.0f;

    explicit MoneyGunScriptedPlayer(MG::MoneyGunMinigameManager& game);
    ~MoneyGunScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

    // The first object still for sale, in the showroom's order; null when all are bought.
    MG::UpgradableObject* NextTarget() const;

private:
    bool AimingStarted() const;

    engine::Ref<MG::MoneyGunMinigameManager> _game;
    bool _touching = false;
    int _readyFrames = 0;
    engine::Vector2 _finger;
};

} // namespace heist::content::moneygun
