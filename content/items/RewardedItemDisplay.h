#pragma once
// How each minigame kind with cosmetic items shows them to the item micro
// games: per item after the default one a named picture (entry i of the
// list is item i + 1) and a display object, whether the items are shown in
// 2D, in 3D or both, and the price of the buy offer. Authored here once per
// kind; each kind's template builder applies it to its minigame.
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/Managers/MiniGameTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace GameMechBehaviours::MiniGames {
class MiniGameManager;
}

namespace heist::content::items {

struct RewardedItemArt {
    std::string Name;
    engine::Color Color;
    std::shared_ptr<engine::Sprite> Picture;
    // A small object standing for the item in 3D.
    engine::Template Display;
};

struct RewardedItemDisplay {
    Managers::MiniGameTypes Kind{};
    bool ShowIs2D = false;
    bool ShowIs3D = false;
    int Prize = 0;
    // The sky the kind's levels stand under (and a micro game without its own takes).
    engine::Color SkyTop, SkyHorizon;
    std::vector<RewardedItemArt> Items;
};

// The kinds with items, in a fixed order; built once.
const std::vector<RewardedItemDisplay>& RewardedItemDisplays();
const RewardedItemDisplay* FindRewardedItemDisplay(Managers::MiniGameTypes kind);

// Gives the minigame its kind's item display (pictures, display objects
// under `root`, flags, price and, with `withSky` and none of its own, the
// kind's sky); a kind without items is left alone.
void ApplyRewardedItemDisplay(GameMechBehaviours::MiniGames::MiniGameManager& game, engine::GameObject* root,
                              bool withSky = true);

} // namespace heist::content::items
