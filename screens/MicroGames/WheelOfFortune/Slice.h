#pragma once
// One sixth of a wheel: the amount it pays and shows, or the locked item it
// carries instead. When the wheel stops on it, it flies to the front, says
// what it gives, and goes back to its place.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/Utilities/TweenWrapper.h"

#include <functional>
#include <memory>

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class Slice : public engine::Component {
public:
    using Action = std::function<void()>;
    // What SliceGot says for the item.
    static constexpr int ItemPrize = -1;
    static constexpr float PresentSeconds = 0.5f;
    static constexpr float PresentScale = 1.4f;
    static inline const engine::Vector3 PresentPosition{0, 2, -10};

    engine::Event<int> SliceGot;

    // The stop presentation; action runs once the slice is back in place.
    void OnSelected(Action action);
    void MyReset();
    // The item in 3D: a fresh object from its display template, under _obj's parent.
    void SetRewObject(const engine::Template& display);
    // The item in 2D: its picture in _objImage.
    void SetRewObject(std::shared_ptr<engine::Sprite> picture);
    bool HoldsItem() const { return _rew; }

    // ---- Scene data ----
    int _money = 0;
    engine::Ref<engine::GameObject> _obj;
    engine::Ref<engine::SpriteRenderer> _objImage;
    engine::Ref<engine::TextMesh> _text;

private:
    void HideMoney();
    void CancelTweens();

    bool _rew = false;
    engine::Vector3 _beforePos, _beforeRot;
    Utilities::TweenWrapper _moveTween, _scaleTween, _rotateTween, _delayTween;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
