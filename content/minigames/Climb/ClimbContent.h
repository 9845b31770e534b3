#pragma once
namespace heist::content::climb {
// Climb's template, levels and scripted player, for harness play (idempotent).
void RegisterClimbContent();
} // namespace heist::content::climb
