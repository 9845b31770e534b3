/*
 * Initialises the referenced saga map, then asks it for level _index; an empty reference skips
 * both steps.
 */
#include "screens/SagaMap/SagaMapManipulator.h"

#include "engine/log/Log.h"

void SagaMapManipulator::Awake() {
    if (auto* map = _manager.Get()) map->Initialize();
}

void SagaMapManipulator::Start() {
    if (auto* map = _manager.Get())
        map->CheckAndOpenSagaMap(_index, [] { engine::Log::Info("{0}", FinishedLine); });
}
