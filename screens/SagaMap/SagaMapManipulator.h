#pragma once
// Opens the saga map at a given level, for trying the map out: it
// initialises the map when created and asks for it on its first frame; the
// callback writes "finished" to the log.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/SagaMap/SagaMapManager.h"

class SagaMapManipulator : public engine::Component {
public:
    static constexpr const char* FinishedLine = "finished";

    // ---- Scene data ----
    engine::Ref<SagaMapManager> _manager;
    int _index = 5;

protected:
    void Awake() override;
    void Start() override;
};
