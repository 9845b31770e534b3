/*
 * Passes the deal on to the game play, if one is set.
 */
#include "screens/Scratcher/Scratcher_Manager.h"

namespace Scratcher_Meta {

void Scratcher_Manager::Initialize() {
    if (auto* gamePlay = _gamePlay.Get()) gamePlay->InitializeGamePlay();
}

} // namespace Scratcher_Meta
