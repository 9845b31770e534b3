#pragma once
// Registers SpectrumFixer's components with the type registry under their
// full names; the minigame's clips reach IntroAnimationEnd, FinishGame and
// Score through it by name. Idempotent; content calls it at start-up.
namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

void RegisterSpectrumFixerTypes();

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
