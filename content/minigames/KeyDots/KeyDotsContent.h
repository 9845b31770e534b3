#pragma once
namespace heist::content::keydots {

// KeyDots' template, its levels and its scripted player; idempotent.
void RegisterKeyDotsContent();

} // namespace heist::content::keydots
