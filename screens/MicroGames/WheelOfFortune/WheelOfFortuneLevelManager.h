#pragma once
// One wheel set-up: the free wheel, the mega wheel and their three buttons.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/MicroGames/WheelOfFortune/RewardedWheel.h"
#include "screens/MicroGames/WheelOfFortune/SoftWheel.h"
#include "screens/MicroGames/WheelOfFortune/Wheel3DButton.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class WheelOfFortuneLevelManager : public engine::Component {
public:
    engine::Ref<class SoftWheel> SoftWheel;
    engine::Ref<class RewardedWheel> RewardedWheel;
    engine::Ref<Wheel3DButton> TurnButton;
    engine::Ref<Wheel3DButton> NoThanksButton;
    engine::Ref<Wheel3DButton> RewardedButton;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
