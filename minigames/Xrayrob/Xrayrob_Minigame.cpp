/*
 * Makes this minigame the current instance and sets up its gameplay.
 */
#include "minigames/Xrayrob/Xrayrob_Minigame.h"

#include "minigames/Xrayrob/Xrayrob_Gameplay.h"

void Xrayrob_Minigame::InitializeGame(int) {
    _instance = this;
    if (auto* gameplay = _gamePlay.Get()) gameplay->InitializeGameplay();
}
