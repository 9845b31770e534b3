#pragma once
// Registers LitterBox's components (and its shared drag input) with the
// type registry under their full names; the animations reach
// OnAnimationEnd, Animate and Score through it by name. Idempotent.
namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

void RegisterLitterBoxTypes();

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
