#pragma once
// At the root of each level template: where its slots lie, and where the
// board puts the dots and lines it creates.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace DotSync {

class DotSyncLevelData : public engine::Component {
public:
    engine::Ref<engine::GameObject> DotSlotParent;
    engine::Ref<engine::Transform> DotParent;
    engine::Ref<engine::Transform> LineParent;
};

} // namespace DotSync
