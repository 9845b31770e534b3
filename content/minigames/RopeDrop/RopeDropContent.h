#pragma once
namespace heist::content::ropedrop {

// RopeDrop's template on the RopeEscape kind, its levels and its scripted player; idempotent.
void RegisterRopeDropContent();

} // namespace heist::content::ropedrop
