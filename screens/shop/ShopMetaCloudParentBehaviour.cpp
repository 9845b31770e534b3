/*
 * Sets the scale of the child clouds at once or shrinks them to nothing with one tween per child,
 * keeping the tweens so that Close can stop them.
 */
#include "screens/shop/ShopMetaCloudParentBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"

namespace ShopMeta {

void ShopMetaCloudParentBehaviour::Initialize(bool startClosed) {
    _myClouds.clear();
    float scale = startClosed ? 0.0f : OpenScale;
    engine::Transform* parent = GetTransform();
    for (int i = 0; i < parent->ChildCount(); ++i)
        parent->GetChild(i)->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void ShopMetaCloudParentBehaviour::CloseClouds() {
    engine::Transform* parent = GetTransform();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* cloud = parent->GetChild(i);
        float seconds = engine::Random::Range(MinCloseSeconds, MaxCloseSeconds);
        engine::TweenHandle tween =
            engine::Tween::Scale(engine::Ref<engine::Transform>(cloud), engine::Vector3::Zero(), seconds)
                .SetEase(engine::Ease::InBack)
                .SetIgnoreTimeScale();
        // Wrappers pile up over repeated calls until Initialize clears the list, so its size is
        // not the number of clouds.
        _myClouds.emplace_back(tween, cloud->GetGameObject());
    }
}

void ShopMetaCloudParentBehaviour::Close() {
    for (Utilities::TweenWrapper& cloud : _myClouds)
        cloud.Cancel(false);
}

} // namespace ShopMeta
