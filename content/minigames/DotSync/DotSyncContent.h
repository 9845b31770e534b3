#pragma once
// Registers DotSync with the content: its types, its minigame and level
// templates, its level count and its scripted player. Without a level that
// loads it registers nothing and the kind keeps its placeholder. Idempotent.
namespace heist::content::dotsync {

void RegisterDotSyncContent();

} // namespace heist::content::dotsync
