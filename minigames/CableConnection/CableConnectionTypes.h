#pragma once
namespace CableConnection {
// Registers the minigame's types by name, with the level's
// FinishFirstPart and FinishAll for scenes that bind them; idempotent.
void RegisterCableConnectionTypes();
} // namespace CableConnection
