#pragma once
// Registers Getaway with the content: its types, its minigame and road
// templates, its road count and its scripted player. Idempotent.
namespace heist::content::getaway {

void RegisterGetawayContent();

} // namespace heist::content::getaway
