#pragma once
// The crashes the player has left, on screen: one car icon a life, greyed
// out as the traffic takes them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace heist::content::getaway {

class GetawayLives : public engine::Component {
public:
    // The images of each life's icon, life by life.
    std::vector<engine::Ref<engine::ui::Image>> Icons;
    int PartsPerLife = 1;

    // Lives left by the running chase (all of them before it starts).
    int LivesLeft() const;
    void Update() override;
};

} // namespace heist::content::getaway
