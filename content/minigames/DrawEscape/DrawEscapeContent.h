#pragma once
// Registers DrawEscape with the content: its types, its minigame and level
// templates, its level count and its scripted player. Idempotent.
namespace heist::content::drawescape {

void RegisterDrawEscapeContent();

} // namespace heist::content::drawescape
