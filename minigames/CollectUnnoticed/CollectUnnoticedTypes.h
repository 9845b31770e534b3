#pragma once
// Registers the minigame's components with the type registry (for animation
// events and bound calls). Idempotent.
void RegisterCollectUnnoticedTypes();
