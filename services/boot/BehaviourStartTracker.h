#pragma once
// A first-frame signal: Started is raised on the tracker's first frame; a
// handler attached after that runs at once.
#include "engine/core/Component.h"
#include "services/boot/LateJoinEvent.h"

namespace Tesselark::Quillgate::Scripts {

class BehaviourStartTracker : public engine::Component {
public:
    LateJoinEvent Started;
    bool IsStarted() const { return _isStarted; }

    void Start() override {
        _isStarted = true;
        Started.Raise();
    }

private:
    bool _isStarted = false;
};

} // namespace Tesselark::Quillgate::Scripts
