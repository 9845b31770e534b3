/*
 * Registers a scene whose builder makes one object with a ticker component. On Start the ticker
 * sets off an endless tween and a logging routine, which run side by side.
 */
#include "app/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace heist::app {
namespace {

using namespace engine;

class DemoTicker : public Component {
public:
    void Start() override {
        // Bob up and down forever; count seconds in a routine.
        Tween::MoveY(Ref<Transform>(GetTransform()), 1.0f, 0.5f).SetEase(Ease::InOutSine).SetLoopPingPong(0);
        StartRoutine(Tick());
    }

private:
    // Never finishes by itself. Each pass waits before it logs, so the first line reports 1 s, not
    // 0.
    Routine Tick() {
        for (int second = 1;; ++second) {
            co_await Wait::Seconds(1.0f);
            Log::Info("demo: {0} s, thief at height {1:.2f}", second, GetTransform()->Position().y);
        }
    }
};

} // namespace

void RegisterDemoScene() {
    SceneManager::RegisterScene(DemoSceneName, [] {
        GameObject::Create("Thief")->AddComponent<DemoTicker>();
    });
}

} // namespace heist::app
