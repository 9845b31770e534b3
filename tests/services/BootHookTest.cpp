// The start contract by name: which game signal the boot road hooks, and the
// one-time notification that the game has really started.
#include "tests/services/BootFixture.h"

#include "services/boot/DestroyAfterMainSceneLoad.h"

namespace servicestest {
namespace {

using QuillgateModule::Scripts::QuillgateInitializer;
using Shape = FakeTypes::Shape;

// Boots the real boot scene against a fake game and checks which game signal QuillgateInitializer
// takes as the start of the game. Depending on the types the fake game offers, that is
// LevelSessionStarted, MiniGameStarted or the main scene's first frame. The other tests check what
// follows from the start: MainSceneLoaded fires once, the main scene is not loaded twice, and boot
// objects go away. Boot has to run first, since it installs the type lookup and loads the boot
// scene; frames are then stepped until the main scene is active.
class BootHook : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Gives the fake game a way to ask whether the start has been noticed, so that
        // StartedAfterLevelSession and StartedAfterMiniGame can tell which signal did it. It must
        // be set before Boot.
        FakeGameManager::Started = [] { return QuillgateInitializer::IsMainSceneLoaded(); };
    }
    // Boots on the bundled file up to the main scene's load.
    void BootToMainScene(Shape shape) {
        Boot("", shape);
        // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
        // that returns void.
        ASSERT_TRUE(StepUntil([&] { return InMainScene(); }, 1.0));
    }
};

// One row of the choice. The last two flags show which signal was hooked: on LevelSessionStarted
// the game already counts as started after the first signal, so both are true; on MiniGameStarted
// only the second is. Both are false when the first frame decides, because that comes after the
// two signals.
struct HookCase {
    const char* Name;
    Shape GameShape;
    bool OldSystem;
    bool HooksEvent;
    bool AfterLevelSession; // raised by "LevelSessionStarted"
    bool AfterMiniGame;     // raised by "MiniGameStarted"
};

class BootHookChoice : public BootHook, public ::testing::WithParamInterface<HookCase> {};

TEST_P(BootHookChoice, PicksTheStartSignalByName) {
    const HookCase& c = GetParam();
    engine::LogCapture log;
    // Nothing counts as started before the main scene is there.
    bool startedEarly = false;
    Boot("", c.GameShape);
    ASSERT_TRUE(StepUntil(
        [&] {
            // Returns before sampling once the main scene is active, so startedEarly covers just
            // the time before it. The |= keeps a single early true from being overwritten by later
            // steps.
            if (InMainScene()) return true;
            startedEarly |= QuillgateInitializer::IsMainSceneLoaded();
            return false;
        },
        1.0));
    EXPECT_FALSE(startedEarly);
    auto* initializer = engine::Scene::FindObjectOfType<QuillgateInitializer>();
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(initializer->IsOldMGSystem(), c.OldSystem);
    EXPECT_EQ(initializer->HookedGameEvent(), c.HooksEvent);
    EXPECT_EQ(FakeGameManager::StartedAfterLevelSession, c.AfterLevelSession);
    EXPECT_EQ(FakeGameManager::StartedAfterMiniGame, c.AfterMiniGame);
    if (!c.HooksEvent) {
        // Without a signal the main scene's first frame stands in; the scene
        // may finish loading inside the frame that already ran it.
        if (!QuillgateInitializer::IsMainSceneLoaded()) Frame();
        EXPECT_TRUE(QuillgateInitializer::IsMainSceneLoaded());
        // Gives the StartTracker object time to disappear. It would otherwise stay in the
        // persistent scene, which outlives scene loads.
        Frames(2);
        auto* persistent = engine::SceneManager::PersistentScene();
        for (auto* root : persistent->GetRootObjects())
            EXPECT_NE(root->Name, "StartTracker");
    }
    // Compares both ways: the message must appear when the system exists without its event, and
    // must be absent for every other shape, including the one with no such system at all.
    EXPECT_EQ(log.Contains("is not registered; using the main scene's first frame"),
              c.GameShape == Shape::MiniGameSystemWithoutEvent);
}

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BootHookChoice,
    ::testing::Values(
        HookCase{"MiniGameStartedWithoutIsMiniGame", Shape::MiniGameSystem, false, true, false, true},
        HookCase{"LevelSessionStartedWithIsMiniGame", Shape::OldMiniGameSystem, true, true, true, true},
        HookCase{"FirstFrameWithoutMiniGameSystem", Shape::NoMiniGameSystem, false, false, false, false},
        HookCase{"FirstFrameWhenTheEventIsMissing", Shape::MiniGameSystemWithoutEvent, false, false, false,
                 false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BootHook, NotificationComesOnceAndLateSubscribersRunAtOnce) {
    int early = 0, late = 0;
    QuillgateInitializer::MainSceneLoaded.Attach([&] { ++early; });
    BootToMainScene(Shape::MiniGameSystem);
    EXPECT_EQ(early, 1);

    // A restart or the next level starts a minigame again: no second notification.
    FakeMiniGameSystem::MiniGameStarted.Raise(4);
    FakeMiniGameSystem::MiniGameStarted.Raise(5);
    EXPECT_EQ(early, 1);
    EXPECT_FALSE(FakeMiniGameSystem::MiniGameStarted.HasSubscribers()) << "the hook detached itself";

    // Nothing is raised after this line, so the count of 1 comes from attaching itself.
    QuillgateInitializer::MainSceneLoaded.Attach([&] { ++late; });
    EXPECT_EQ(late, 1);
}

// FetchingCompleted is what leads to the main scene load, so raising it again could load the scene
// a second time. Awakes staying at 1 shows that it does not.
TEST_F(BootHook, ALaterFetchResultDoesNotLoadTheMainSceneAgain) {
    BootToMainScene(Shape::MiniGameSystem);
    Frames(2);
    ABTRConfig::RCManager::FetchingCompleted.Raise(true);
    ABTRConfig::RCManager::FetchingCompleted.Raise(false);
    Frames(3);
    EXPECT_EQ(FakeGameManager::Awakes, 1);
}

TEST_F(BootHook, AnotherSceneLoadedFirstDoesNotUnhookTheMainScene) {
    Boot("", Shape::NoMiniGameSystem);
    Frames(2); // the initializer listens for FetchingCompleted from here on
    bool otherLoaded = false;
    ABTRConfig::RCManager::FetchingCompleted.Attach([&](bool) {
        // Loads another scene from within the fetch notification, so the first scene load after it
        // is not the main scene. With no game signal in this shape, the initializer has to wait
        // for the main scene's own first frame.
        engine::SceneManager::LoadSceneNow(TestOtherScene);
        otherLoaded = true;
    });
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }, 1.0));
    EXPECT_TRUE(otherLoaded);
    Frame();
    EXPECT_TRUE(QuillgateInitializer::IsMainSceneLoaded());
}

TEST_F(BootHook, BootObjectGoesOneFixedStepAfterTheGameStartsNotAtTheSceneLoad) {
    Boot("", Shape::MiniGameSystem);
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->AddComponent<Tesselark::Quillgate::Scripts::DestroyAfterMainSceneLoad>();
    // Keeps the splash through the main scene load, so that its later removal can only be the work
    // of the component.
    engine::GameObject::DontDestroyOnLoad(splash);
    engine::Ref<engine::GameObject> ref(splash);
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }, 1.0));
    ASSERT_TRUE(QuillgateInitializer::IsMainSceneLoaded());
    EXPECT_TRUE(ref.IsUsable()) << "still there when the main scene has loaded";
    Frames(4);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(BootHook, BootObjectMadeAfterTheGameStartedStillGoes) {
    BootToMainScene(Shape::MiniGameSystem);
    engine::GameObject* late = engine::GameObject::Create("Late");
    // The start notification has already gone out and will not come again, so the component must
    // act on a start that lies in the past.
    late->AddComponent<Tesselark::Quillgate::Scripts::DestroyAfterMainSceneLoad>();
    engine::Ref<engine::GameObject> ref(late);
    Frames(4);
    EXPECT_FALSE(ref.IsAlive());
}

// The same contract through the engine's own type registry, with the game's
// real names registered by the test.
TEST_F(BootHook, ResolvesTheGameThroughTheTypeRegistry) {
    // Registered names are shared by the whole process. If the name already belongs to another
    // type the test is skipped; if it belongs to the fake, as on a repeated run, it goes on.
    if (auto* t = engine::TypeRegistry::FindType("Managers.MiniGameSystemManager");
        t && t->Type != std::type_index(typeid(FakeMiniGameSystem)))
        GTEST_SKIP() << "the game's own types are registered in this process";
    engine::TypeRegistry::Register<FakeMiniGameSystem>("Managers.MiniGameSystemManager")
        .StaticEvent("MiniGameStarted", FakeMiniGameSystem::MiniGameStarted);
    engine::TypeRegistry::Register<FakeLevelManager>("Managers.LevelManager")
        .StaticEvent("LevelSessionStarted", FakeLevelManager::LevelSessionStarted);
    engine::TypeRegistry::Register<FakeSession>("Managers.LevelManager+SessionData");

    Boot("", Shape::MiniGameSystem);
    // Must follow Boot, which installs its own lookup, and come before the frames stepped below.
    // With the lookup cleared, names resolve through the registry filled above.
    QuillgateInitializer::SetTypeLookup(nullptr);
    ASSERT_TRUE(StepUntil([&] { return InMainScene(); }, 1.0));
    EXPECT_FALSE(FakeGameManager::StartedAfterLevelSession);
    EXPECT_TRUE(FakeGameManager::StartedAfterMiniGame);
}

} // namespace
} // namespace servicestest
