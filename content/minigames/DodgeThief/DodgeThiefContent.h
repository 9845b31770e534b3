#pragma once
namespace heist::content::dodgethief {

// Registers both forms (DodgeThief and VerticalDodgeThief) with their levels and scripted players.
void RegisterDodgeThiefContent();

} // namespace heist::content::dodgethief
