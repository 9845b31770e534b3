#include "content/minigames/PhonePassword/PhonePasswordContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/PhonePassword/PhonePasswordScriptedPlayer.h"
#include "content/minigames/PhonePassword/PhonePasswordTemplates.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"
#include "minigames/PhonePassword/PhonePasswordTypes.h"

#include <memory>

namespace heist::content::phonepassword {

void RegisterPhonePasswordContent() {
    PP::RegisterPhonePasswordTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::PhonePassword)) return;
    if (!Layout()) return; // logged: the kind keeps its placeholder
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::PhonePassword;
    content.Template = MakeMiniGameTemplate(*Layout());
    // One layout, played by every level of the kind.
    content.LevelCount = 1;
    // The phone cannot be lost: only the winning script, drawing the
    // pattern forwards one run and backwards the next.
    auto runs = std::make_shared<int>(0);
    content.MakePlayer = [runs](GameMechBehaviours::MiniGames::MiniGameManager& game,
                                bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* phone = dynamic_cast<PP::PhonePasswordMinigameManager*>(&game);
        if (!phone || !win) return nullptr;
        return std::make_unique<PhonePasswordScriptedPlayer>(*phone, (*runs)++ % 2 == 1);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::phonepassword
