#pragma once
// A result button that waits 250 units right of its place, out of view,
// until Show slides it back in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace MiniGame::SandPaint::Scripts {

class SkipButton : public engine::Component {
public:
    static constexpr float OffsetRight = 250.0f;
    static constexpr float ShowSeconds = 0.4f;

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Vector3 _initialPosition;
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _placed = false;
    bool _shown = false;
};

} // namespace MiniGame::SandPaint::Scripts
