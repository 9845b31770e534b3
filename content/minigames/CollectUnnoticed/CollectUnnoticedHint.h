/*
 * Watches the running game each frame and switches its own object off at the first sign that the
 * player has understood.
 */
#pragma once
// The hint band, gone once the player has lifted an item.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"

namespace heist::content::collectunnoticed {

class CollectUnnoticedHint : public engine::Component {
public:
    void Update() override {
        auto* game = CollectUnnoticed_Minigame::Instance();
        auto* gameplay = game ? game->GamePlay() : nullptr;
        auto* level = gameplay ? gameplay->CurrentLevel() : nullptr;
        // Score covers an item already bagged. Once off, the object gets no more updates, so
        // nothing here brings it back.
        if (level && (level->CurrentItemHold() > 0 || level->Score() > 0)) GetGameObject()->SetActive(false);
    }
};

} // namespace heist::content::collectunnoticed
