#pragma once
// Registers StealData and StealDiamonds with the content: types, templates,
// level counts and the scripted player. Idempotent.
namespace heist::content::stealdata {

void RegisterStealDataContent();

} // namespace heist::content::stealdata
