/*
 * Links the animation relay's event to the map manager's ShowUI from Awake until OnDestroy; a
 * missing relay or manager is simply skipped.
 */
#include "screens/SagaMap/SagaMapStates.h"

#include "screens/SagaMap/SagaMapManager.h"

void SagaMapStates::Awake() {
    if (auto* relay = _event.Get())
        relay->AnimEventOccuredNonParam.Attach(this, &SagaMapStates::LevelAnimEnded);
}

void SagaMapStates::OnDestroy() {
    if (auto* relay = _event.Get())
        relay->AnimEventOccuredNonParam.Detach(this, &SagaMapStates::LevelAnimEnded);
}

void SagaMapStates::LevelAnimEnded() {
    if (auto* map = SagaMapManager::Instance()) map->ShowUI();
}
