#pragma once
// The row of matches at the top of the screen: one per match the player
// still has (the one in flight is spent), so the stakes of the next flick
// are plain.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {
class MatchAndFlickController;
}

namespace heist::content::matchandflick {

class MatchesLeft : public engine::Component {
public:
    engine::Ref<MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts::MatchAndFlickController> Controller;
    std::vector<engine::Ref<engine::GameObject>> Icons;
    void Update() override;
};

// Builds the row of `count` matches under the HUD's band.
MatchesLeft*
BuildMatchesLeft(engine::GameObject* canvas, int count,
                 MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts::MatchAndFlickController* c);

} // namespace heist::content::matchandflick
