/*
 * Hands the door lock and the window latch to the mini-game content, each with a template built
 * from its lock file. The two kinds are handled apart: a kind already registered is passed over,
 * and one whose lock did not load stays unregistered without holding up the other.
 */
#include "content/minigames/LockPick/LockPickContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/LockPick/LockPickScriptedPlayer.h"
#include "content/minigames/LockPick/LockPickStage.h"
#include "content/minigames/LockPick/LockPickTemplates.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "minigames/LockPick/LockPickTypes.h"

namespace heist::content::lockpick {

namespace {

// There is no failure: a losing script does not exist, so autoplay plays every level to a win.
std::unique_ptr<ScriptedPlayer> MakePlayer(GameMechBehaviours::MiniGames::MiniGameManager& game, bool win) {
    // One player serves both kinds, because the window's manager is also a
    // LockPickMinigameManager. Another kind of game, or a request to lose, gets null.
    auto* lock = dynamic_cast<LP::LockPickMinigameManager*>(&game);
    if (!lock || !win) return nullptr;
    return std::make_unique<LockPickScriptedPlayer>(*lock);
}

} // namespace

void RegisterLockPickContent() {
    LP::RegisterLockPickTypes();
    // Asked before the lock is touched, so a repeated call neither builds a template nor registers
    // the kind twice.
    if (!FindMiniGameContent(Managers::MiniGameTypes::LockPick))
        if (const auto& lock = PinTumblerLock()) {
            MiniGameContent content;
            content.Kind = Managers::MiniGameTypes::LockPick;
            content.Template = MakeLockPickTemplate(*lock);
            content.LevelCount = LockPickLevelCount;
            content.MakePlayer = MakePlayer;
            RegisterMiniGameContent(std::move(content));
        }
    if (!FindMiniGameContent(Managers::MiniGameTypes::WindowLockPick))
        if (const auto& lock = WindowLatchLock()) {
            MiniGameContent content;
            content.Kind = Managers::MiniGameTypes::WindowLockPick;
            content.Template = MakeWindowLockPickTemplate(*lock);
            content.LevelCount = WindowLockPickLevelCount;
            content.MakePlayer = MakePlayer;
            RegisterMiniGameContent(std::move(content));
        }
}

} // namespace heist::content::lockpick
