#pragma once
// MoneyGun's template, built from primitives: the showroom ("MiniGame.MoneyGun")
// with the thief holding the money gun at the bottom of the view, three
// price-tagged objects on plinths (a chair, a safe and a car, each a dull
// model that turns shiny when bought), the follow camera behind the thief,
// the intro that raises the gun and starts aiming, the final "SOLD OUT!"
// banner with falling notes, and the touch canvas with its hint.
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::moneygun {

inline constexpr const char* MiniGameTemplateName = "MiniGame.MoneyGun";

// One price-tagged object of the showroom; Position is its foot on the floor.
struct ShowroomItem {
    std::string Name;
    int Price = 0;
    engine::Vector3 Position;
};

// In the order the scripted player buys them.
const std::vector<ShowroomItem>& ShowroomItems();

engine::Template MakeMiniGameTemplate();

} // namespace heist::content::moneygun
