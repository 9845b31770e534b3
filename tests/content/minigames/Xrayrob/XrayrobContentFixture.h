#pragma once
// The real Xrayrob template alone under the minigame harness, headless on
// the stepped clock, played by its scripted player.
#include "content/MiniGameContent.h"
#include "content/minigames/Xrayrob/XrayrobLevelFile.h"
#include "content/minigames/Xrayrob/XrayrobTemplates.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"
#include "minigames/Xrayrob/Xrayrob_DeviceMovement.h"
#include "minigames/Xrayrob/Xrayrob_Gameplay.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"
#include "minigames/Xrayrob/Xrayrob_Object.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace XR = heist::content::xrayrob;

class XrayrobContentFixture : public MiniGameAloneFixture<Xrayrob_Minigame> {
public:
    void Start() { LoadAlone(XR::TemplateName); }
    // The winning script plays until `done` holds.
    bool Play(const std::function<bool()>& done, double seconds = 40.0) {
        if (!_player) {
            auto* content = content::FindMiniGameContent(Managers::MiniGameTypes::XRayRob);
            if (!content) return false;
            _player = content->MakePlayer(*Game(), true);
            if (!_player) return false;
        }
        return PlayUntil(done, seconds);
    }
    Xrayrob_Gameplay* Gameplay() const { return Game()->_gamePlay.Get(); }
    Xrayrob_DeviceDetector* Detector() const { return Gameplay()->_device.Get(); }
};

} // namespace heist::testing
