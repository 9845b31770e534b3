#pragma once
// Marks a boot object that lives only until the game has really started: it
// sleeps (disabled) until the initializer's MainSceneLoaded, then destroys its
// object one fixed step later.
#include "engine/core/Component.h"

namespace Tesselark::Quillgate::Scripts {

class DestroyAfterMainSceneLoad : public engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    void OnMainSceneLoaded();
};

} // namespace Tesselark::Quillgate::Scripts
