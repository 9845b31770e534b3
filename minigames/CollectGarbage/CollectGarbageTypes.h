#pragma once
// Registers CollectGarbage's components with the type registry under their
// full names; the intro's animation events reach CameraStart,
// HandleActivations and ActivateDragInput through it by name. Idempotent.
namespace CollectGarbage {

void RegisterCollectGarbageTypes();

} // namespace CollectGarbage
