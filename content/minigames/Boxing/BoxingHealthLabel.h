#pragma once
// The opponent's health over the ring (never below 0 on the label: a felled
// opponent reads K.O.) and the hint under it, which leaves at the first punch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/Prototypes/PunchTheGuy.h"

#include <string>

namespace heist::content::boxing {

class BoxingHealthLabel : public engine::Component {
public:
    engine::Ref<MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::EnemyBehaviour> Enemy;
    engine::Ref<MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::PunchController> Fists;
    engine::Ref<engine::ui::Text> Label;
    engine::Ref<engine::RectTransform> Fill;
    engine::Ref<engine::ui::Text> Hint;

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    // "Opponent 100" and so on; "K.O.!" once felled.
    static std::string LabelFor(int health, bool dead);

private:
    void Refresh();
    int _shown = -1;
    bool _shownDead = false;
};

} // namespace heist::content::boxing
