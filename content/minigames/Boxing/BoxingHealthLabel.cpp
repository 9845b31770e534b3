/*
 * Polls the opponent every frame and copies its state to the label and the bar, writing them again
 * just when the health or the dead flag has changed.
 */
#include "content/minigames/Boxing/BoxingHealthLabel.h"

#include <algorithm>
#include <string>

namespace heist::content::boxing {

namespace PTG = MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts;

std::string BoxingHealthLabel::LabelFor(int health, bool dead) {
    if (dead) return "K.O.!";
    return "Opponent " + std::to_string(std::max(health, 0));
}

void BoxingHealthLabel::Refresh() {
    auto* enemy = Enemy.Get();
    if (!enemy) return;
    int health = std::max(enemy->Health(), 0);
    bool dead = enemy->Dead();
    // _shown starts at -1 while health is clamped to 0 or more, so the first pass that finds an
    // enemy writes both.
    if (health != _shown || dead != _shownDead) {
        _shown = health;
        _shownDead = dead;
        if (auto* label = Label.Get()) label->SetText(LabelFor(health, dead));
        if (auto* fill = Fill.Get())
            fill->SetAnchorMax({float(health) / float(PTG::EnemyBehaviour::StartHealth), 1.0f});
    }
    if (auto* hint = Hint.Get()) {
        auto* fists = Fists.Get();
        bool punched = fists && fists->Punches() > 0;
        hint->SetEnabled(!punched);
    }
}

} // namespace heist::content::boxing
