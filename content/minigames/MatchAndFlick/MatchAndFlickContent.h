#pragma once
// Registers MatchAndFlick with the content: its types, its template on the
// one layout, and its scripted players (winning and losing). Idempotent.
namespace heist::content::matchandflick {

void RegisterMatchAndFlickContent();

} // namespace heist::content::matchandflick
