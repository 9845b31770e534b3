/*
 * Colours the life icons each frame from the running chase's crash count.
 */
#include "content/minigames/Getaway/GetawayLives.h"

#include "content/minigames/Getaway/GetawayArt.h"
#include "minigames/Getaway/GetawayController.h"

#include <algorithm>

namespace heist::content::getaway {

using MiniGame::Getaway_Minigame::Getaway_Scripts::GetawayController;

int GetawayLives::LivesLeft() const {
    auto* chase = GetawayController::Instance();
    if (!chase) return int(Icons.size()) / std::max(1, PartsPerLife);
    return std::max(0, chase->LifeLimit() - chase->CurrentCrash());
}

// Images are grouped by integer division: with two parts a life, images 4 and 5 belong to life 2
// and turn grey once two lives are left.
void GetawayLives::Update() {
    int left = LivesLeft();
    for (size_t i = 0; i < Icons.size(); ++i)
        if (auto* icon = Icons[i].Get())
            icon->Color = int(i) / std::max(1, PartsPerLife) < left ? Palette::LifeOn : Palette::LifeOff;
}

} // namespace heist::content::getaway
