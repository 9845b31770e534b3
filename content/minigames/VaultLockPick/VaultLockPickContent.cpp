/*
 * Registers the vault minigame as one content entry whose template and level count both come from
 * Levels(), so the count can't drift from the levels the template was given.
 */
#include "content/minigames/VaultLockPick/VaultLockPickContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/VaultLockPick/VaultLockPickScriptedPlayer.h"
#include "content/minigames/VaultLockPick/VaultLockPickTemplates.h"
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"
#include "minigames/VaultLockPick/VaultLockPickTypes.h"

namespace heist::content::vaultlockpick {

void RegisterVaultLockPickContent() {
    VL::RegisterVaultLockPickTypes();
    // An entry already present ends the call here, before the template is built again; only the
    // type registration above is repeated.
    if (FindMiniGameContent(Managers::MiniGameTypes::VaultLockPick)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::VaultLockPick;
    content.Template = MakeMiniGameTemplate(Levels());
    content.LevelCount = int(Levels().size());
    // The vault cannot be lost: there is only the winning script.
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The pointer cast gives null for a manager of another class, which is answered with no
        // player instead of an exception.
        auto* vault = dynamic_cast<VL::VaultLockPickMinigameManager*>(&game);
        if (!vault || !win) return nullptr;
        return std::make_unique<VaultLockPickScriptedPlayer>(*vault);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::vaultlockpick
