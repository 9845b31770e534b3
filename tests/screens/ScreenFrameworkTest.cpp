// The screen framework and the screen manager on probe screens: the life
// cycle of one screen, one panel, one popup at a time, ordered overlays,
// lookups by type, transitions and registration faults.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "screens/Managers/UIManager.h"
#include "screens/Transition/TweenTrasitionUI.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using Managers::UIManager;
using PanelTypes = UIManager::PanelTypes;
using PopupTypes = UIManager::PopupTypes;
using OverlayTypes = UIManager::OverlayTypes;
using TransitionTypes = UIManager::TransitionParticleTypes;

// Every hook and event of every probe, in order, as "<name>.<what>".
std::vector<std::string> g_log;

// Records its hooks; "active" is whether its object was active during the hook.
template <class Kind> class Probe : public Kind {
public:
    // Add fills this in after AddComponent, and the entries are written later, from Initialize on,
    // so each one carries the name. It is the "<name>" part of every log entry.
    std::string Name;
    std::any LastParameters;
    int Initializations = 0;

protected:
    // The active flag is read at the moment of the hook, so the suffix shows on which side of the
    // activation the hook ran: "A.BeforeOpen(off)" then "A.AfterOpen(on)" means the object was
    // switched on between the two.
    void Note(const std::string& what) {
        g_log.push_back(Name + "." + what + (this->GetGameObject()->ActiveSelf() ? "(on)" : "(off)"));
    }
    // Logged without the on/off suffix, so expected lists must name it plainly, as in
    // "Hud.Initialize".
    void OnInitialize() override {
        ++Initializations;
        g_log.push_back(Name + ".Initialize");
    }
    // The only hook that stores the parameters. An Open that is ignored never gets here, so
    // LastParameters keeps the value of the last Open that took effect.
    void OnBeforeOpen(const std::any& p) override {
        LastParameters = p;
        Note("BeforeOpen");
    }
    void OnAfterOpen(const std::any&) override { Note("AfterOpen"); }
    void OnBeforeClose() override { Note("BeforeClose"); }
    void OnAfterClose() override { Note("AfterClose"); }
};

using ProbePanel = Probe<UI::Panels::PanelUI>;
using ProbePopup = Probe<UI::Popups::PopupUI>;
using ProbeOverlay = Probe<UI::Overlays::OverlayUI>;
// A distinct type that is still a ProbeOverlay, so a typed lookup can be tried with the exact
// class, with a base and with a class that does not match.
class OtherOverlay : public ProbeOverlay {};

// A transition that plays until told to stop.
class ProbeTransition : public UI::Transition::TweenTrasitionUI {
public:
    // Counted here because this class is not a Probe and writes nothing to g_log. That is why
    // "Heaven" appears in none of the expected lists.
    int Opens = 0;
    void Stop() { Close(); }

protected:
    void OnAfterOpen(const std::any&) override { ++Opens; }
};

// Each test calls Build and then Init, or the manager's Initialize itself, so that it can add a
// screen or change a manager field in between. g_log is a global that outlives the fixture, hence
// the clearing on both sides of a test.
class ScreenFramework : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override { g_log.clear(); }

    // Needs _root to exist, since the new object becomes its child. The type has to be set before
    // the manager initialises, because registration goes by it.
    template <class T, class E> T* Add(const std::string& name, E type) {
        engine::GameObject* go = engine::GameObject::Create(name, _root);
        go->AddComponent<engine::RectTransform>();
        T* screen = go->AddComponent<T>();
        // Decided at compile time, so a screen class without a Name member can still be added
        // through this template.
        if constexpr (requires { screen->Name = name; }) screen->Name = name;
        screen->_type = type;
        // Screens start switched off. Without this the first opening would log "BeforeOpen(on)"
        // and the expected lists would not match.
        go->SetActive(false);
        return screen;
    }
    // The four kinds, registered once Initialize runs.
    void Build() {
        // Starts a fresh tree on every call and overwrites all the pointers, which lets one test
        // build a second manager after destroying the first.
        _root = engine::GameObject::Create("UI");
        _root->AddComponent<engine::RectTransform>();
        _manager = _root->AddComponent<UIManager>();
        _hud = Add<ProbePanel>("Hud", PanelTypes::GamePanel);
        _a = Add<ProbePopup>("A", PopupTypes::LevelEndPopup);
        _b = Add<ProbePopup>("B", PopupTypes::HeavenRewardedOptionPopup);
        _hand = Add<ProbeOverlay>("Hand", OverlayTypes::TutorialHandOverlayUI);
        _rate = Add<OtherOverlay>("Rate", OverlayTypes::AndroidRateUsOverlayUI);
        _heaven = Add<ProbeTransition>("Heaven", TransitionTypes::HeavenParticles);
        // Initialize opens this panel, so Hud is already open in every test that has run Init.
        _manager->_startPanel = PanelTypes::GamePanel;
    }
    // Drops the Initialize entries and those of the start panel's opening, so a test that follows
    // sees only what it caused itself. A test about the initialisation must call the manager
    // directly instead.
    void Init() {
        _manager->Initialize();
        g_log.clear();
    }

    EngineHarness _engine;
    // These pointers are borrowed: the fixture deletes none of them, and they are stale once _root
    // has been destroyed, until Build runs again.
    engine::GameObject* _root = nullptr;
    UIManager* _manager = nullptr;
    ProbePanel* _hud = nullptr;
    ProbePopup* _a = nullptr;
    ProbePopup* _b = nullptr;
    ProbeOverlay* _hand = nullptr;
    OtherOverlay* _rate = nullptr;
    ProbeTransition* _heaven = nullptr;
};

TEST_F(ScreenFramework, OpeningAndClosingRunTheHooksAroundTheActivationOnce) {
    Build();
    Init();
    int opened = 0, closed = 0;
    _a->Opened.Attach([&] { ++opened; });
    _a->Closed.Attach([&] { ++closed; });

    _a->Open(std::string("first"));
    // Were this second call to reach OnBeforeOpen, LastParameters would read "second" and the log
    // would hold extra entries.
    _a->Open(std::string("second")); // already open: nothing
    EXPECT_TRUE(_a->IsOpen());
    EXPECT_EQ(std::any_cast<std::string>(_a->LastParameters), "first");
    _a->Close();
    _a->Close(); // already closed: nothing
    EXPECT_FALSE(_a->IsOpen());

    std::vector<std::string> expected{"A.BeforeOpen(off)", "A.AfterOpen(on)", "A.BeforeClose(on)",
                                      "A.AfterClose(off)"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ScreenFramework, InitialisationRegistersEveryKindAndOpensTheStartPanel) {
    Build();
    // Init is not used because it would clear the entries under test. The repeated call and the
    // direct one on Hud must add nothing: a screen initialised twice, or a start panel opened
    // twice, would lengthen the list.
    _manager->Initialize();
    _manager->Initialize();
    _hud->Initialize();
    // Panels, popups, overlays, transitions, each once.
    std::vector<std::string> expected{"Hud.Initialize",   "A.Initialize",    "B.Initialize",
                                      "Hand.Initialize",  "Rate.Initialize", "Hud.BeforeOpen(off)",
                                      "Hud.AfterOpen(on)"};
    EXPECT_EQ(g_log, expected);
    // The transition leaves no log entry, so its initialisation is checked through its own flag.
    EXPECT_TRUE(_heaven->IsInitialized());
    EXPECT_EQ(UIManager::ActivePanelType(), PanelTypes::GamePanel);
    EXPECT_FALSE(UIManager::ActivePopupType().has_value());
    EXPECT_EQ(_manager->GetPanelUI<ProbePanel>(PanelTypes::GamePanel), _hud);
}

TEST_F(ScreenFramework, OpeningAPopupClosesTheCurrentOneFirst) {
    Build();
    Init();
    // The event writes into the same log as the hooks, which fixes its place among them: after A's
    // last closing hook and before B's first opening one.
    _a->Closed.Attach([] { g_log.push_back("A.Closed"); });
    std::vector<std::string> completions;
    // No frame is stepped in this test, so both callbacks have to run within their calls. A's
    // callback belongs to its opening and must not run again when B pushes A out.
    _manager->ChangeToPopup(PopupTypes::LevelEndPopup, 1, [&] { completions.push_back("first"); });
    _manager->ChangeToPopup(PopupTypes::HeavenRewardedOptionPopup, 2,
                            [&] { completions.push_back("second"); });

    std::vector<std::string> expected{"A.BeforeOpen(off)", "A.AfterOpen(on)", "A.BeforeClose(on)",
                                      "A.AfterClose(off)", "A.Closed",        "B.BeforeOpen(off)",
                                      "B.AfterOpen(on)"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(completions, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(_a->IsOpen());
    EXPECT_TRUE(_b->IsOpen());
    EXPECT_EQ(UIManager::ActivePopupType(), PopupTypes::HeavenRewardedOptionPopup);
}

TEST_F(ScreenFramework, TheSamePopupReopensWithTheNewParameters) {
    Build();
    Init();
    _manager->ChangeToPopup(PopupTypes::LevelEndPopup, std::string("old"));
    g_log.clear();
    // Open on an open popup is ignored and would lose "new". The manager therefore has to close
    // the popup first, which the log shows as a full close followed by a full open.
    _manager->ChangeToPopup(PopupTypes::LevelEndPopup, std::string("new"));
    std::vector<std::string> expected{"A.BeforeClose(on)", "A.AfterClose(off)", "A.BeforeOpen(off)",
                                      "A.AfterOpen(on)"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(std::any_cast<std::string>(_a->LastParameters), "new");
    EXPECT_TRUE(_a->IsOpen());
}

TEST_F(ScreenFramework, ClosingTheCurrentPopupLetsItsHooksStillSeeItActive) {
    Build();
    Init();
    // Stays empty both if the event never fires and if the manager forgets the popup before
    // raising it, so the later comparison catches either case.
    std::optional<PopupTypes> seenWhileClosing;
    _a->Closed.Attach([&] { seenWhileClosing = UIManager::ActivePopupType(); });
    int done = 0;
    _manager->CloseCurrentPopup([&] { ++done; }); // none open: only the callback
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(g_log.empty());

    _manager->ChangeToPopup(PopupTypes::LevelEndPopup);
    // The order inside this call matters: Closed is raised while the manager still reports the
    // popup, and the active type is empty once the call is over.
    _manager->CloseCurrentPopup([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(seenWhileClosing, PopupTypes::LevelEndPopup);
    EXPECT_FALSE(UIManager::ActivePopupType().has_value());
    EXPECT_FALSE(_a->IsOpen());
}

TEST_F(ScreenFramework, OverlaysAreKeptInOpeningOrderAndOpenOnce) {
    Build();
    Init();
    int done = 0;
    // Rate is opened first although Build adds it after Hand, so a list kept in the order of
    // creation would fail the comparison below.
    _manager->OpenOverlay(OverlayTypes::AndroidRateUsOverlayUI);
    _manager->OpenOverlay(OverlayTypes::TutorialHandOverlayUI);
    // The caller's callback runs even though there is nothing to open, so code waiting for it is
    // not left hanging.
    _manager->OpenOverlay(OverlayTypes::AndroidRateUsOverlayUI,
                          [&] { ++done; }); // open: no second entry, no hook
    EXPECT_EQ(done, 1);
    std::vector<OverlayTypes> expected{OverlayTypes::AndroidRateUsOverlayUI,
                                       OverlayTypes::TutorialHandOverlayUI};
    EXPECT_EQ(UIManager::ActiveOverlayTypes(), expected);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Rate.BeforeOpen(off)", "Rate.AfterOpen(on)",
                                               "Hand.BeforeOpen(off)", "Hand.AfterOpen(on)"}));

    // A copy: changing it changes nothing.
    auto copy = UIManager::ActiveOverlayTypes();
    copy.clear();
    EXPECT_TRUE(UIManager::IsOverlayOpen(OverlayTypes::TutorialHandOverlayUI));

    g_log.clear();
    _manager->CloseOverlay(OverlayTypes::AndroidRateUsOverlayUI);
    _manager->CloseOverlay(OverlayTypes::AndroidRateUsOverlayUI,
                           [&] { ++done; }); // closed: only the callback
    EXPECT_EQ(done, 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Rate.BeforeClose(on)", "Rate.AfterClose(off)"}));
    // Taking out the first entry must leave the one opened after it in place.
    EXPECT_EQ(UIManager::ActiveOverlayTypes(),
              std::vector<OverlayTypes>{OverlayTypes::TutorialHandOverlayUI});
}

TEST_F(ScreenFramework, TheOverlayListFollowsOnlyTheManagersOwnCalls) {
    Build();
    Init();
    _manager->OpenOverlay(OverlayTypes::TutorialHandOverlayUI);
    // IsOverlayOpen answers from the manager's list and not from the screen's own IsOpen. The two
    // drift apart in both directions here: Hand is closed but listed, Rate is open but not listed.
    _hand->Close(); // directly: the list keeps its entry
    EXPECT_TRUE(UIManager::IsOverlayOpen(OverlayTypes::TutorialHandOverlayUI));
    _rate->Open();
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::AndroidRateUsOverlayUI));
}

TEST_F(ScreenFramework, LookupsAnswerOnlyForTheRightTypeAndLogUnregisteredOnes) {
    Build();
    Init();
    engine::LogCapture log;
    EXPECT_EQ(_manager->GetOverlayUI<OtherOverlay>(OverlayTypes::AndroidRateUsOverlayUI), _rate);
    EXPECT_EQ(_manager->GetOverlayUI<ProbeOverlay>(OverlayTypes::AndroidRateUsOverlayUI),
              _rate); // a base of it
    // A registered overlay of another class gives null without an error. Only a type with no
    // screen at all is logged, which the next check separates.
    EXPECT_EQ(_manager->GetOverlayUI<OtherOverlay>(OverlayTypes::TutorialHandOverlayUI), nullptr);
    EXPECT_FALSE(log.Contains("no overlay registered", engine::LogLevel::Error));

    EXPECT_EQ(_manager->GetOverlayUI<ProbeOverlay>(OverlayTypes::KeySlotsRect3DOverlayUI), nullptr);
    _manager->OpenOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::KeySlotsRect3DOverlayUI));
    // One record comes from the lookup and one from OpenOverlay. IsOverlayOpen logs nothing for an
    // unregistered type, or the count would be 3.
    EXPECT_EQ(log.Count("UIManager: no overlay registered as type 2"), 2);

    _manager->ChangeToPopup(PopupTypes::CompanionPopup);
    EXPECT_TRUE(log.Contains("UIManager: no popup registered as type 3", engine::LogLevel::Error));
    EXPECT_FALSE(UIManager::ActivePopupType().has_value());

    // Panels opened and closed by hand skip an unknown type silently.
    log.Clear();
    // Build registers only GamePanel, so this cast value has no screen. The capture was emptied
    // first because the errors above would still be in it.
    _manager->ClosePanel(PanelTypes(5));
    _manager->OpenPanel(PanelTypes(5));
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(ScreenFramework, PanelsOpenAndCloseByHandWithoutChangingTheActiveOne) {
    Build();
    Init();
    // Closing by hand hides the panel but leaves it the active type, so ActivePanelType alone does
    // not tell whether a panel is showing.
    _manager->ClosePanel(PanelTypes::GamePanel);
    EXPECT_FALSE(_hud->IsOpen());
    EXPECT_EQ(UIManager::ActivePanelType(), PanelTypes::GamePanel);
    _manager->OpenPanel(PanelTypes::GamePanel);
    EXPECT_TRUE(_hud->IsOpen());
    g_log.clear();
    // The same type again closes and reopens it.
    _manager->ChangePanel(PanelTypes::GamePanel);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Hud.BeforeClose(on)", "Hud.AfterClose(off)",
                                               "Hud.BeforeOpen(off)", "Hud.AfterOpen(on)"}));
}

TEST_F(ScreenFramework, ATransitionAskedForWhilePlayingPlaysOnce) {
    Build();
    // With a single entry the random choice below can only give Heaven, which keeps the test
    // repeatable.
    _manager->_defaultTransitions = {TransitionTypes::HeavenParticles};
    Init();
    _manager->ShowTransition(TransitionTypes::HeavenParticles);
    _manager->ShowTransition(TransitionTypes::HeavenParticles);
    EXPECT_EQ(_heaven->Opens, 1);
    _heaven->Stop();
    _manager->ShowTransition(-1); // a random default: the only one
    EXPECT_EQ(_heaven->Opens, 2);

    engine::LogCapture log;
    _manager->_defaultTransitions.clear();
    // Stopped first, so that the unchanged count of 2 comes from the empty list and not from a
    // transition that is still playing.
    _heaven->Stop();
    _manager->ShowTransition(-1);
    EXPECT_EQ(_heaven->Opens, 2);
    EXPECT_TRUE(log.Contains("no default transitions", engine::LogLevel::Error));
}

TEST_F(ScreenFramework, TwoScreensOfOneTypeStopTheRegistration) {
    Build();
    // Shares its type with A, which Build has already added.
    Add<ProbePopup>("A2", PopupTypes::LevelEndPopup);
    engine::LogCapture log;
    // In a normal run Hud is the first screen initialised. Finding it untouched shows that the
    // duplicate among the popups is noticed before any panel is initialised or opened.
    _manager->Initialize();
    EXPECT_TRUE(log.Contains("UIManager: two popup screens registered as type 0", engine::LogLevel::Error));
    // The rest of the initialisation did not run.
    EXPECT_FALSE(_hud->IsInitialized());
    EXPECT_FALSE(_hud->IsOpen());
    EXPECT_FALSE(UIManager::ActivePanelType().has_value());
}

TEST_F(ScreenFramework, ANewManagerStartsWithNothingOpen) {
    Build();
    Init();
    _manager->ChangeToPopup(PopupTypes::LevelEndPopup);
    _manager->OpenOverlay(OverlayTypes::TutorialHandOverlayUI);
    engine::Object::Destroy(_root);
    // The active types are read through static functions, so they could outlive their manager.
    // They have to be empty once the destruction and one frame have passed.
    _engine.Frame();
    EXPECT_FALSE(UIManager::ActivePopupType().has_value());
    EXPECT_TRUE(UIManager::ActiveOverlayTypes().empty());

    Build();
    Init();
    // If an entry for Hand had survived from the first manager, this call would take the overlay
    // as already open and leave the new one closed.
    _manager->OpenOverlay(OverlayTypes::TutorialHandOverlayUI);
    EXPECT_TRUE(_hand->IsOpen());
}

} // namespace
} // namespace heist::testing
