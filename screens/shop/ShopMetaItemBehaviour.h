#pragma once
// A decorative item standing in a shop room, parallel to its card. It shows
// its card's state: hidden in clouds (Locked), in its locked look
// (Unlocked), in its own colours (Opened) or as its epic object (Epic). Each
// change plays its animation three frames later, on the item's unscaled
// animator; the animation ends by calling EvolveAnimEnd, and "Evolve2"
// calls WaitForEvolve2Break at the moment the epic object takes over.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/Routine.h"
#include "screens/shop/ObjectState.h"
#include "screens/shop/ShopMetaCloudParentBehaviour.h"
#include "screens/shop/Tier.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ShopMeta {

class ShopMetaUICardBehaviour;

class ShopMetaItemBehaviour : public engine::Component {
public:
    static constexpr std::string_view EnableTrigger = "Enable";
    static constexpr std::string_view Evolve1Trigger = "Evolve1";
    static constexpr std::string_view Evolve2Trigger = "Evolve2";
    static constexpr int FramesBeforeTrigger = 3;

    // The item finished showing its new state.
    engine::Event<> EvolveAnimComplete;

    void Initialize(ShopMetaUICardBehaviour* card, UICardState state);
    void UpdateObject(ObjectState state);
    // Cancels the cloud tweens.
    void Close();

    // Animation events.
    void WaitForEvolve2Break();
    void EvolveAnimEnd();

    ObjectState State() const { return _ojectState; }
    ShopMetaUICardBehaviour* Card() const;

    // ---- Scene data ----
    ShopMeta::Tier Tier = ShopMeta::Tier::Tier1;
    engine::Ref<engine::GameObject> _normalObject;
    engine::Ref<engine::GameObject> _epicObject;
    // Parallel lists: renderer i shows locked material i or unlocked material i.
    std::vector<engine::Ref<engine::Renderer>> _materialsToBeChanged;
    std::vector<std::shared_ptr<engine::Material>> _lockedMaterials;
    std::vector<std::shared_ptr<engine::Material>> _unlockedMaterials;
    engine::Ref<ShopMetaCloudParentBehaviour> _cloudParent;

private:
    void ShowMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials);
    void SetShown(engine::Ref<engine::GameObject>& object, bool shown);
    engine::Routine FireAfterFrames(std::string_view trigger);

    ObjectState _ojectState = ObjectState::Locked;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ShopMetaUICardBehaviour> _card;
};

} // namespace ShopMeta
