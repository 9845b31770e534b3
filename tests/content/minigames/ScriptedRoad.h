#pragma once
// Plays the level road by each minigame's own scripts, as `heist --autoplay`
// does: a new instance gets its winning (or losing) script, the script steps
// while the instance plays, and the level-end popup is passed after 2 s.
#include "content/MiniGameContent.h"
#include "content/ScriptedPlayer.h"
#include "game/GameManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <memory>

namespace heist::testing {

using ScriptedInstanceSeen = std::function<void(GameMechBehaviours::MiniGames::MiniGameManager&)>;

// Steps until `done` holds (true) or `seconds` pass (false).
inline bool PlayScriptedRoad(GameHarness& h, const std::function<bool()>& done, double seconds,
                             bool win = true, const ScriptedInstanceSeen& seen = {}) {
    std::unique_ptr<content::ScriptedPlayer> player;
    uint64_t instance = 0;
    int levelEndFrames = 0;
    return h.StepUntil(
        [&] {
            if (done()) return true;
            auto* ui = GameManager::UIManager();
            auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
            levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
            if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
            auto* g = Managers::MiniGameSystemManager::CurrentMiniGameManager();
            if (g && g->InstanceId() != instance) {
                instance = g->InstanceId();
                if (seen) seen(*g);
                auto* content = content::FindMiniGameContent(g->GameType());
                player = content ? content->MakePlayer(*g, win) : nullptr;
            }
            if (g && player && !g->IsFinished()) player->Step();
            return false;
        },
        seconds);
}

} // namespace heist::testing
