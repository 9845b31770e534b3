#pragma once
// A long-lived scene object for the haptics timers to live on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Managers {

class AssetsManager : public engine::Component {
public:
    void Initialize() { _instance = this; }
    static AssetsManager* Instance() { return _instance.Get(); }

private:
    static inline engine::Ref<AssetsManager> _instance;
};

} // namespace Managers
