#pragma once
// Registers RopeDrop's components with the type registry under their full
// names. Idempotent; content calls it at start-up.
namespace RopeDrop {

void RegisterRopeDropTypes();

} // namespace RopeDrop
