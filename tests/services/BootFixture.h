#pragma once
// Boots the real boot scene against the fake game, with remote configuration
// fetching from the given source, and records every FetchingCompleted with
// the clock time it came at.
#include "tests/services/FakeGame.h"
#include "tests/services/ServicesTestSupport.h"

#include "engine/core/Scene.h"
#include "sdks/firebase/RemoteConfig.h"
#include "services/boot/BootScene.h"
#include "services/boot/QuillgateInitializer.h"
#include "services/remote_config/RCManager.h"

namespace servicestest {

struct FetchResult {
    bool Success;
    double At; // unscaled seconds
};

class BootTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ClearFakeGameEvents();
    }
    void TearDown() override {
        ServicesTest::TearDown();
        ClearFakeGameEvents();
    }

    void Boot(const std::string& source, FakeTypes::Shape shape = FakeTypes::Shape::MiniGameSystem) {
        results.clear();
        types = std::make_shared<FakeTypes>(shape);
        QuillgateModule::Scripts::QuillgateInitializer::SetTypeLookup(
            [t = types](std::string_view name) { return t->Find(name); });
        ABTRConfig::RCManager::FetchingCompleted.Attach([this](bool ok) {
            results.push_back({ok, engine::Time::UnscaledTimeAsDouble()});
        });
        RegisterTestScenes();
        heist::services::RegisterBootScene({.MainSceneName = TestMainScene, .RemoteConfigSource = source});
        engine::SceneManager::LoadSceneNow(std::string(heist::services::BootSceneName));
    }

    // Frames until the fetch request is out (the deadline clock starts in that frame).
    static bool StepUntilFetchStarts() {
        for (int i = 0; i < 30; ++i) {
            if (engine::Http::PendingCount() > 0) return true;
            Frame();
        }
        return false;
    }

    bool InMainScene() const {
        auto* scene = engine::SceneManager::ActiveScene();
        return scene && scene->Name() == TestMainScene;
    }

    static int FetchCount() { return heist::sdk::firebase::RemoteConfig::DefaultInstance().FetchCount(); }

    std::vector<FetchResult> results;
    std::shared_ptr<FakeTypes> types;
};

} // namespace servicestest
