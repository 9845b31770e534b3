/*
 * Loads the MoneyGun template alone and gives tests a scripted player plus a live view of the
 * items on sale. Start has to run first, because the queries read the loaded game and yield an
 * empty list or zero without one.
 */
#pragma once
// MoneyGun's showroom template under the minigame harness; its scripted
// player aims the spray.
#include "content/minigames/MoneyGun/MoneyGunScriptedPlayer.h"
#include "content/minigames/MoneyGun/MoneyGunTemplates.h"
#include "engine/time/Time.h"
#include "minigames/MoneyGun/MoneyGunController.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"
#include "minigames/MoneyGun/UpgradableObject.h"
#include "minigames/MoneyGun/UpgradableObjectManager.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace MGC = heist::content::moneygun;

class MoneyGunContentFixture : public MiniGameAloneFixture<MGC::MG::MoneyGunMinigameManager> {
public:
    void Start() {
        LoadAlone(MGC::MiniGameTemplateName);
        // A failed assertion inside LoadAlone returns only from LoadAlone, so the game can still
        // be null here.
        if (Game()) _player = std::make_unique<MGC::MoneyGunScriptedPlayer>(*Game());
    }

    std::vector<engine::Ref<MGC::MG::UpgradableObject>> Items() const {
        auto* objects = Game() ? Game()->GetComponent<MGC::MG::UpgradableObjectManager>() : nullptr;
        return objects ? objects->_upgradableObjects : std::vector<engine::Ref<MGC::MG::UpgradableObject>>{};
    }
    int Bought() const {
        int n = 0;
        // IsUpgraded adds 1 for a bought item and 0 otherwise.
        for (auto& i : Items())
            n += i->IsUpgraded();
        return n;
    }
};

} // namespace heist::testing
