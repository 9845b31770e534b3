#pragma once
// Registers LitterBox with the content: a minigame of no kind, played only
// alone under the harness (`heist --minigame LitterBox`): its types, its
// one layout and its scripted cleaner. Idempotent.
namespace heist::content::litterbox {

void RegisterLitterBoxContent();

} // namespace heist::content::litterbox
