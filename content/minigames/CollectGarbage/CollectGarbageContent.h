#pragma once
// Registers CollectGarbage with the content, on the CollectDiamonds kind:
// its types, its room template, its levels and its scripted sweeper.
// Idempotent.
namespace heist::content::collectgarbage {

void RegisterCollectGarbageContent();

} // namespace heist::content::collectgarbage
