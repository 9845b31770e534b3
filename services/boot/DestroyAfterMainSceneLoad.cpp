#include "services/boot/DestroyAfterMainSceneLoad.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "services/boot/QuillgateInitializer.h"

namespace Tesselark::Quillgate::Scripts {
namespace {

engine::Routine DestroyAfterFixedStep(engine::Ref<engine::GameObject> target) {
    co_await engine::Wait::FixedStep();
    if (engine::GameObject* g = target.Get()) engine::Object::Destroy(g);
}

} // namespace

void DestroyAfterMainSceneLoad::Awake() {
    // Disabled first: when the notification has already been raised the
    // handler runs inside the subscribe and must not be undone afterwards.
    SetEnabled(false);
    QuillgateModule::Scripts::QuillgateInitializer::MainSceneLoaded.Attach(
        this, &DestroyAfterMainSceneLoad::OnMainSceneLoaded);
}

void DestroyAfterMainSceneLoad::OnMainSceneLoaded() {
    SetEnabled(true);
}

void DestroyAfterMainSceneLoad::Start() {
    StartRoutine(DestroyAfterFixedStep(engine::Ref<engine::GameObject>(GetGameObject())));
}

} // namespace Tesselark::Quillgate::Scripts
