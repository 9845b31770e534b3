#pragma once
// Marks a miss volume: a flying match that meets it is lost.
#include "engine/core/Component.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class MissTrigger : public engine::Component {};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
