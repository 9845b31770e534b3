#pragma once
// Registers DogEscape with the content: its types, its template, its
// tracks and its scripted player. Idempotent.
namespace heist::content::dogescape {

void RegisterDogEscapeContent();

} // namespace heist::content::dogescape
