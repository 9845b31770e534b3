#pragma once
// The hint over the board in the second part: shown once the cables are
// live (the screen input gone) and gone at the first join.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigames/CableConnection/CableConnectionLevelData.h"

namespace heist::content::cableconnection {

class JoinHint : public engine::Component {
public:
    void LateUpdate() override;

    engine::Ref<::CableConnection::CableConnectionLevelData> _level;
    engine::Ref<engine::GameObject> _hint;
};

} // namespace heist::content::cableconnection
