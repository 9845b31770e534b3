// The tracing binding: the keys it builds, the ad-opportunity level it
// remembers, and the control it names from the engine's pointer records.
#include "tests/services/AnalyticsTestSupport.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "services/analytics/InGameAnalyticsImplementationTests.h"
#include "services/analytics/TouchTrackingManager.h"

using AnalyticBindings::InGameAnalyticsProvider;
using heist::testing::AnalyticsTest;

namespace {

// Everything on screen is the one object it was given.
class OneObjectRaycaster : public engine::PointerRaycaster {
public:
    // Not owned. While it is null the ray hits nothing, which is how a touch on empty screen is
    // staged.
    engine::GameObject* Object = nullptr;
    // The position is ignored, so the coordinates given to an injected touch have no bearing on
    // what is hit.
    void Raycast(const engine::Vector2&, std::vector<engine::RaycastResult>& out) override {
        if (!Object) return;
        engine::RaycastResult hit;
        hit.Target = engine::Ref<engine::GameObject>(Object);
        out.push_back(hit);
    }
};

// This and the next two components each implement one handler interface with an empty body. The
// control lookup has to find them by their presence, without an event being delivered.
class ClickOnly : public engine::Component, public engine::IPointerClick {
public:
    void OnPointerClick(const engine::PointerEventData&) override {}
};
class DownOnly : public engine::Component, public engine::IPointerDown {
public:
    void OnPointerDown(const engine::PointerEventData&) override {}
};
class UpOnly : public engine::Component, public engine::IPointerUp {
public:
    void OnPointerUp(const engine::PointerEventData&) override {}
};

// Adds pointer input to the analytics fixture. Touches are injected into Input, and the raycaster
// member decides which object they land on.
class InGameAnalyticsProviderTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Input and EventSystem are reached through static calls, so what one test leaves there
        // could show up in the next. They are reset here before use and again in TearDown.
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Input::Install();
        engine::EventSystem::AddRaycaster(&raycaster);
    }
    void TearDown() override {
        // The event system was handed the address of a fixture member, so it is taken back before
        // the fixture is destroyed.
        engine::EventSystem::RemoveRaycaster(&raycaster);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        AnalyticsTest::TearDown();
    }
    // Reads the value out of the full tracing set, so the tests see what the provider would hand
    // to an event and not an inner field.
    static std::optional<std::string> TriggerAction() {
        return InGameAnalyticsProvider::GetGameProgressTracingParameters().GetString("TriggerAction");
    }
    OneObjectRaycaster raycaster;
};

} // namespace

TEST_F(InGameAnalyticsProviderTest, TracingKeysComeInTheirOrderAndOnlyWhenKnown) {
    SetLevel(std::nullopt);
    // Without a running level the level keys are left out instead of being filled with a
    // placeholder. The -1 says that no opportunity level has been stored.
    EXPECT_EQ(InGameAnalyticsProvider::GetGameProgressTracingParameters(),
              (Parameters{{"TriggerAction", std::string("[NO_CLICKS_YET]")}, {"PrevOppLevelIndex", -1}}));

    SetLevel(12, "Cd");
    // A running level adds two keys in different places: LevelIndex comes second and LevelTag
    // comes last.
    EXPECT_EQ(InGameAnalyticsProvider::GetGameProgressTracingParameters(),
              (Parameters{{"TriggerAction", std::string("[NO_CLICKS_YET]")},
                          {"LevelIndex", 12},
                          {"PrevOppLevelIndex", -1},
                          {"LevelTag", std::string("Cd")}}));

    // An empty tag counts as unknown, so the key is dropped and no empty text is sent.
    SetLevel(12, "");
    EXPECT_FALSE(InGameAnalyticsProvider::GetGameProgressTracingParameters().Contains("LevelTag"));
}

// UpdateLastLevelIndex stores the level running at the moment of the call, and PrevOppLevelIndex
// gives that stored value back. Traced: no level stores -1; level 3 still reads -1; the update
// stores 3; level 4 reads 3; the next update stores 4.
TEST_F(InGameAnalyticsProviderTest, ThePreviousOpportunityLevelLagsOneOpportunityBehind) {
    SetLevel(std::nullopt);
    InGameAnalyticsProvider::Initialize();
    InGameAnalyticsProvider::UpdateLastLevelIndex();
    EXPECT_EQ(InGameAnalyticsProvider::LastLevelIndex(), -1);
    SetLevel(3);
    // The dereference needs the key to be present. It is, because PrevOppLevelIndex is written
    // even when nothing is stored, as -1.
    auto read = [] {
        return *InGameAnalyticsProvider::GetGameProgressTracingParameters().GetInt("PrevOppLevelIndex");
    };
    EXPECT_EQ(read(), -1);
    InGameAnalyticsProvider::UpdateLastLevelIndex();
    SetLevel(4);
    EXPECT_EQ(read(), 3);
    InGameAnalyticsProvider::UpdateLastLevelIndex();
    EXPECT_EQ(read(), 4);
}

TEST_F(InGameAnalyticsProviderTest, InitializeRemembersARunningLevelOnce) {
    SetLevel(8);
    InGameAnalyticsProvider::Initialize();
    EXPECT_EQ(InGameAnalyticsProvider::LastLevelIndex(), 8);
    SetLevel(9);
    // A repeated Initialize must not overwrite the stored level: 8 stays although 9 is running.
    // Otherwise a late second call would pass for an opportunity.
    InGameAnalyticsProvider::Initialize();
    EXPECT_EQ(InGameAnalyticsProvider::LastLevelIndex(), 8);
}

TEST_F(InGameAnalyticsProviderTest, ATapOnAButtonNamesItWhileDownAndRemembersItAfter) {
    SetLevel(std::nullopt);
    InGameAnalyticsProvider::Initialize();
    // TouchTrackingManager is a component, so it needs a live object and running frames to notice
    // a touch. It is in place before the first touch is injected.
    engine::GameObject::Create("Watcher")
        ->AddComponent<Tesselark::Quillgate::Scripts::TouchTrackingManager>();
    auto* popup = engine::GameObject::Create("Popup");
    auto* retry = engine::GameObject::Create("Retry", popup);
    retry->AddComponent<engine::ui::Button>();
    raycaster.Object = retry;

    EXPECT_EQ(TriggerAction(), "[NO_CLICKS_YET]");
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10, 10});
    Frame();
    // Two sources name the control here. The watcher's record carries a phase prefix, while
    // TriggerAction gives the bare path for as long as the control is held.
    EXPECT_EQ(InGameAnalyticsProvider::ManuallyTrackedName(), "[CachedTrack(Down)]Popup/Retry");
    EXPECT_EQ(TriggerAction(), "Popup/Retry");
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {10, 10});
    Frame();
    // In the frame that delivers the release the control is still named by its bare path. One
    // frame later the remembered name takes over, and its prefix has changed from Down to Up.
    EXPECT_EQ(TriggerAction(), "Popup/Retry");
    Frame();
    EXPECT_EQ(TriggerAction(), "[CachedTrack(Up)]Popup/Retry");
}

TEST_F(InGameAnalyticsProviderTest, ATouchBeginOnNothingClearsTheRememberedName) {
    SetLevel(std::nullopt);
    InGameAnalyticsProvider::Initialize();
    engine::GameObject::Create("Watcher")
        ->AddComponent<Tesselark::Quillgate::Scripts::TouchTrackingManager>();
    // The raycaster has no object in this test, so the touch begins on nothing.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10, 10});
    Frame();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {10, 10});
    // One frame handles the release and the second goes past the point where the remembered name
    // would be used. As that name was cleared, the key is missing altogether: neither a path nor
    // the [NO_CLICKS_YET] text appears.
    Frames(2);
    EXPECT_FALSE(InGameAnalyticsProvider::GetGameProgressTracingParameters().Contains("TriggerAction"));
}

TEST_F(InGameAnalyticsProviderTest, TheControlIsTheNearestButtonThenClickDownOrUpHandler) {
    struct Case {
        const char* Name;
        // Objects are built when the case runs, not when the table is set up, so a case's objects
        // do not exist until its turn.
        std::function<engine::GameObject*()> Build; // returns the hit object
        std::string Expected;
    } cases[] = {
        {"a button above the hit",
         [] {
             auto* panel = engine::GameObject::Create("Panel");
             auto* button = engine::GameObject::Create("Play", panel);
             button->AddComponent<engine::ui::Button>();
             // The hit object is the label, which has no button of its own. The lookup climbs to
             // Play and names it with its parent, giving Panel/Play and not the label.
             return engine::GameObject::Create("Label", button);
         },
         "Panel/Play"},
        {"a disabled button still counts as the control",
         [] {
             auto* panel = engine::GameObject::Create("Panel");
             auto* button = engine::GameObject::Create("Off", panel);
             // The lookup goes by the component being there, not by whether it would react, so a
             // tap on a greyed-out button is still attributed to it.
             button->AddComponent<engine::ui::Button>()->SetEnabled(false);
             return button;
         },
         "Panel/Off"},
        {"a click handler",
         [] {
             auto* shop = engine::GameObject::Create("Shop");
             auto* card = engine::GameObject::Create("Card", shop);
             card->AddComponent<ClickOnly>();
             return engine::GameObject::Create("Icon", card);
         },
         "Shop/Card"},
        {"a down handler",
         [] {
             auto* game = engine::GameObject::Create("Game");
             auto* pad = engine::GameObject::Create("Pad", game);
             pad->AddComponent<DownOnly>();
             return pad;
         },
         "Game/Pad"},
        {"an up handler",
         [] {
             auto* game = engine::GameObject::Create("Game");
             auto* pad = engine::GameObject::Create("Lift", game);
             pad->AddComponent<UpOnly>();
             return pad;
         },
         "Game/Lift"},
        {"a control at the root stands alone",
         [] {
             // With no parent there is no prefix and no leading slash, just the object's own name.
             auto* root = engine::GameObject::Create("Root");
             root->AddComponent<engine::ui::Button>();
             return root;
         },
         "Root"},
        {"nothing to press", [] { return engine::GameObject::Create("Plain"); }, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(InGameAnalyticsProvider::ControlName(c.Build()), c.Expected);
    }
    // A null hit gives the same empty name as an object without a control, so callers need no
    // check of their own.
    EXPECT_EQ(InGameAnalyticsProvider::ControlName(nullptr), "");
}

TEST_F(InGameAnalyticsProviderTest, TheUnimplementedAdditionalHookWarnsOnceAndNeverCallsBack) {
    engine::LogCapture capture;
    bool called = false;
    // Three calls must leave a single warning, so the message does not repeat for a hook that is
    // asked again and again.
    for (int i = 0; i < 3; ++i)
        InGameAnalyticsProvider::GetAdditionalAnalytics([&](Parameters) { called = true; });
    // Building the tracing set must not run the callback or add a second warning either.
    InGameAnalyticsProvider::GetGameProgressTracingParameters();
    EXPECT_FALSE(called);
    EXPECT_EQ(capture.Count("GetAdditionalAnalytics is NOT IMPLEMENTED!"), 1);
}

TEST_F(InGameAnalyticsProviderTest, SelfChecksPassForTheHooksTheGameImplements) {
    namespace checks = Tesselark::Quillgate::Scripts::CustomTests::InGameAnalyticsImplementationTests;
    checks::LevelIndexGettingTest index("LevelIndex");
    checks::LevelTagGettingTest tag("LevelTag");
    checks::AdditionalAnalyticsGettingTest additional("Additional");
    std::string message;

    SetLevel(std::nullopt);
    // The level hook has no value to hand over when no level runs, so its check fails with the
    // not-invoked message instead of passing on a made-up index.
    EXPECT_FALSE(index.TestImplementation(checks::LevelIndexGettingTest::Hook(), message));
    EXPECT_EQ(message, checks::NotInvokedMessage);

    SetLevel(5, "Ba");
    // The failed check left its text behind. Clearing it lets the emptiness test below speak for
    // the two passing checks.
    message.clear();
    EXPECT_TRUE(index.TestImplementation(checks::LevelIndexGettingTest::Hook(), message));
    EXPECT_TRUE(tag.TestImplementation(checks::LevelTagGettingTest::Hook(), message));
    EXPECT_TRUE(message.empty());
    // The additional hook does not call back, as the test above shows, so its check has to end the
    // same way as the level check without a level.
    EXPECT_FALSE(additional.TestImplementation(checks::AdditionalAnalyticsGettingTest::Hook(), message));
    EXPECT_EQ(message, checks::NotInvokedMessage);
}
