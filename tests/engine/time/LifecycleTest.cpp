/*
 * Records the callbacks that components receive and compares them, in order, with the expected
 * sequence. Probe components append lines to one global log, and the tests empty it between steps,
 * so each comparison covers just what happened since the last one. Tests change activation,
 * parents, scenes or lifetime, then run frames to separate what happens inside a call from what
 * waits for a later phase. Probes can also run code from within Awake or OnEnable, which is how
 * destroying or deactivating an object during its own activation is tested.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Logs every callback as "<object>.<callback>".
struct Probe : Component {
    // Set these while the object is inactive: on an active object AddComponent runs both callbacks
    // before it returns the pointer. Each runs after its line is logged, so whatever it causes
    // appears later in the log.
    std::function<void(Probe&)> OnAwake, OnEnabled;
    void Awake() override {
        Note("Awake");
        if (OnAwake) OnAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (OnEnabled) OnEnabled(*this);
    }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Reads the owner's name at the time of the call, so the game object must still be readable
    // during OnDisable and OnDestroy.
    void Note(const char* what) { g_log.push_back(GetGameObject()->Name + "." + what); }
};
// Execution order is registered per type, so separate types are needed to get -100 and 100. Plain
// Probe is given no order here.
struct EarlyProbe : Probe {};
struct LateProbe : Probe {};

class Lifecycle : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        TypeRegistry::Register<EarlyProbe>("Tests.EarlyProbe").Order(-100);
        TypeRegistry::Register<LateProbe>("Tests.LateProbe").Order(100);
    }
    // Returns the log and empties it, so a test can also call this just to discard setup lines.
    static std::vector<std::string> Take() {
        auto out = g_log;
        g_log.clear();
        return out;
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Lifecycle, SceneLoadSkipsInactiveChildAndSortsByExecutionOrder) {
    SceneManager::RegisterScene("Main", [] {
        auto* a = GameObject::Create("A");
        a->AddComponent<LateProbe>();
        auto* hidden = GameObject::Create("Hidden", a);
        hidden->SetActive(false);
        hidden->AddComponent<Probe>();
        auto* b = GameObject::Create("B");
        b->AddComponent<Probe>();
        b->AddComponent<EarlyProbe>();
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    // A was created first but comes last because its LateProbe has order 100. Awake and OnEnable
    // run as a pair for one component before the next begins, and Hidden adds no lines.
    EXPECT_EQ(Take(), (Lines{"B.Awake", "B.OnEnable", "B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable"}));
    Frame();
    // Start in the first frame, then Update, both by execution order then activation order.
    EXPECT_EQ(Take(), (Lines{"B.Start", "B.Start", "A.Start", "B.Update", "B.Update", "A.Update"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesWithoutEnableAndStartsAtFirstEnable) {
    auto* go = GameObject::Create("G");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    // Now two things hold the probe back: the inactive object and its own disabled flag.
    // Activating the object releases Awake alone; OnEnable and Start wait for the flag.
    p->SetEnabled(false);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"G.Awake"}));
    Frames(2);
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"G.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"G.Start", "G.Update"}));
}

TEST_F(Lifecycle, AddComponentOnActiveRunsCallbacksInsideTheCallOnInactiveWaits) {
    struct Case {
        const char* Name;
        bool Active;
        Lines AtAdd;
    } cases[] = {{"active", true, {"G.Awake", "G.OnEnable"}}, {"inactive", false, {}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        // Cleared after Reset, so lines logged while the previous case's objects are torn down
        // cannot reach this one.
        g_log.clear();
        auto* go = GameObject::Create("G");
        go->SetActive(c.Active);
        go->AddComponent<Probe>();
        EXPECT_EQ(Take(), c.AtAdd);
    }
}

TEST_F(Lifecycle, DestroyInsideAwakeIsSafe) {
    auto* go = GameObject::Create("G");
    auto* p = go->AddComponent<Probe>();
    (void)p;
    auto* other = GameObject::Create("H");
    other->SetActive(false);
    auto* q = other->AddComponent<Probe>();
    // Destroys the object from within its own activation. The call only marks it: the reference is
    // still alive after SetActive returns and dies in the next frame.
    q->OnAwake = [](Probe& self) { Object::Destroy(self.GetGameObject()); };
    other->SetActive(true);
    Ref<GameObject> ref(other);
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_TRUE(ref.IsDestroying());
    Frame();
    EXPECT_FALSE(ref.IsAlive());
    auto log = Take();
    // No Start or Update for the destroyed one; OnDestroy ran (OnDisable only where enabled).
    EXPECT_EQ(std::count(log.begin(), log.end(), "H.Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "H.OnDestroy"), 1);
}

TEST_F(Lifecycle, ObjectDeactivatedDuringItsOwnActivationGetsNoFurtherCallbacks) {
    auto* go = GameObject::Create("G");
    go->SetActive(false);
    auto* first = go->AddComponent<Probe>();
    go->AddComponent<Probe>();
    auto* child = GameObject::Create("C", go);
    child->AddComponent<Probe>();
    // The first probe turns the object off halfway through its activation. The second probe on G
    // and the one on C must then get not even Awake, while the first gets an OnDisable to match
    // its OnEnable.
    first->OnEnabled = [](Probe& self) { self.GetGameObject()->SetActive(false); };
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"G.Awake", "G.OnEnable", "G.OnDisable"}));
}

TEST_F(Lifecycle, ReentrantSetActiveInOnEnableActivatesChildOnce) {
    auto* go = GameObject::Create("G");
    go->SetActive(false);
    auto* child = GameObject::Create("C", go);
    child->SetActive(false);
    child->AddComponent<Probe>();
    auto* p = go->AddComponent<Probe>();
    // The child is switched on while its parent's activation is still under way, so both this call
    // and the parent's own walk could reach it. The log must show one Awake and one OnEnable for
    // it.
    p->OnEnabled = [child](Probe&) { child->SetActive(true); };
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"G.Awake", "G.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(Lifecycle, ActiveTemplateInstantiateAwakensInsideTheCall) {
    Template t("Thing", [] {
        auto* root = GameObject::CreateDetached("T");
        root->AddComponent<Probe>();
        GameObject::Create("Leaf", root)->AddComponent<Probe>();
        return root;
    });
    GameObject* built = t.BuildDetached();
    EXPECT_TRUE(Take().empty()) << "a detached build fires nothing";
    // Clears away the detached build, and the Take below drops anything that logged, so the next
    // check sees Instantiate alone.
    Object::Destroy(built);
    Frame();
    Take();
    auto parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    Ref<GameObject> made = Instantiate(t, parent);
    ASSERT_TRUE(made);
    EXPECT_EQ(Take(), (Lines{"T.Awake", "T.OnEnable", "Leaf.Awake", "Leaf.OnEnable"}));
    // With just a parent given, the copy sits at the parent's position.
    EXPECT_EQ(made->GetTransform()->Position(), Vector3(10, 0, 0));
    Ref<GameObject> placed = Instantiate(t, Vector3(1, 2, 3), Quaternion::Identity(), parent);
    // A position passed in is a world position: under the parent at x = 10 the result is (1, 2,
    // 3), not (11, 2, 3).
    EXPECT_EQ(placed->GetTransform()->Position(), Vector3(1, 2, 3));
}

TEST_F(Lifecycle, DestroyKeepsFieldsReadableAndRefAliveUntilTheDestroyPhase) {
    auto* go = GameObject::Create("G");
    auto* p = go->AddComponent<Probe>();
    Frame();
    Take();
    Ref<Probe> ref(p);
    Object::Destroy(go);
    EXPECT_TRUE(ref.IsAlive());
    // Destroy marks the object at once but frees it in the destroy phase, so the reference is
    // alive and destroying at the same time.
    EXPECT_TRUE(ref.IsDestroying());
    EXPECT_EQ(ref->GetGameObject()->Name, "G");
    Frame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(Take(), (Lines{"G.OnDisable", "G.OnDestroy"})) << "no Update after the Destroy call";
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTimeAndNeverFiresAtTimeScaleZero) {
    auto* go = GameObject::Create("G");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 1.0f);
    Time::SetTimeScale(0);
    // Five seconds at scale 0 add nothing to the delay. After that 0.5 s is still short of 1.0,
    // and a further 0.6 s makes 1.1, past it.
    Seconds(5);
    EXPECT_TRUE(ref.IsUsable());
    Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_TRUE(ref.IsUsable());
    Seconds(0.6);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(Lifecycle, DeadRefArrowThrowsAndLogsOnce) {
    auto* go = GameObject::Create("G");
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    Frame();
    LogCapture capture;
    EXPECT_THROW(ref->SetActive(false), DeadReference);
    // The second use must throw again but add no second log line.
    EXPECT_THROW(ref->SetActive(false), DeadReference);
    EXPECT_EQ(capture.Count("destroyed object"), 1);
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before Good, so its Update comes first and the throw happens with Good's Update
    // still to run.
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Probe>();
    LogCapture capture;
    Frame();
    EXPECT_TRUE(capture.Contains("Update threw: boom", LogLevel::Error));
    auto log = Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "Good.Update"), log.end());
}

TEST_F(Lifecycle, ComponentEnabledMidFrameJoinsUpdatesNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Awake and OnEnable of the new probe run inside this call, while Start and Update
            // wait for the next frame. Done keeps later frames from making another object, which
            // would add lines to the second check.
            if (!Done) GameObject::Create("Late")->AddComponent<Probe>();
            Done = true;
        }
        bool Done = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(Take(), (Lines{"Late.Awake", "Late.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"Late.Start", "Late.Update"}));
}

TEST_F(Lifecycle, SetParentKeepsWorldPoseAndMovesActivation) {
    auto* a = GameObject::Create("A");
    a->GetTransform()->SetPosition({5, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 2});
    a->SetActive(false);
    auto* b = GameObject::Create("B");
    b->GetTransform()->SetPosition({1, 1, 1});
    b->AddComponent<Probe>();
    Take();
    // Keeping the world pose turns (1, 1, 1) into local ((1 - 5) / 2, 0.5, 0.5) = (-2, 0.5, 0.5)
    // with scale 0.5, since A sits at x = 5 with scale 2. A is inactive, so B is disabled by the
    // move.
    b->SetParent(a, true);
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(1, 1, 1));
    EXPECT_EQ(b->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Take(), (Lines{"B.OnDisable"}));
    // Without keeping the world pose, the local (-2, 0.5, 0.5) becomes the world position. B is
    // active again and gets OnEnable, but no second Awake.
    b->SetParent(nullptr, false);
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(-2, 0.5f, 0.5f));
    EXPECT_EQ(Take(), (Lines{"B.OnEnable"}));
    LogCapture capture;
    a->SetParent(b);
    // B is already A's parent, so this would close a loop; it is expected to be refused with a log
    // line.
    b->SetParent(a);
    EXPECT_TRUE(capture.Contains("own ancestor"));
}

TEST_F(Lifecycle, ComponentSearchesTakeSelfFirstThenPreOrder) {
    struct Mark : Component {
        int Id = 0;
    };
    auto* root = GameObject::Create("R");
    auto* c1 = GameObject::Create("C1", root);
    auto* c11 = GameObject::Create("C11", c1);
    auto* c2 = GameObject::Create("C2", root);
    // Each Id names its object, and C11 gets its Mark before C1, so the expected order 1, 11, 2
    // comes from the tree and not from the order of adding.
    c11->AddComponent<Mark>()->Id = 11;
    c2->AddComponent<Mark>()->Id = 2;
    auto* disabled = c1->AddComponent<Mark>();
    disabled->Id = 1;
    disabled->SetEnabled(false);
    ASSERT_NE(root->GetComponentInChildren<Mark>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Mark>()->Id, 1) << "disabled components are found";
    auto all = root->GetComponentsInChildren<Mark>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->Id, 11);
    // Hides C1 and C11 together, leaving C2 as the first match unless inactive objects are asked
    // for.
    c1->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Mark>()->Id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Mark>(true)->Id, 1);
    // The upward search begins at the object itself and finds its own Mark, although C11 is
    // inactive through C1.
    EXPECT_EQ(c11->GetComponentInParent<Mark>()->Id, 11);
    EXPECT_EQ(Scene::FindObjectOfType<Mark>()->Id, 2);
}

TEST_F(Lifecycle, SceneLoadDestroysOldObjectsKeepsPersistentOnesAndRaisesLoaded) {
    GameObject* keeper = nullptr;
    SceneManager::RegisterScene("One", [&] {
        GameObject::Create("Old")->AddComponent<Probe>();
        keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Probe>();
    });
    SceneManager::RegisterScene("Two", [] { GameObject::Create("New")->AddComponent<Probe>(); });
    SceneManager::LoadSceneNow("One");
    // Has to come after the load of One, whose builder fills in keeper, and before the load of
    // Two, which destroys what is left in that scene.
    GameObject::DontDestroyOnLoad(keeper);
    Ref<GameObject> kept(keeper);
    std::string loaded;
    auto sub = SceneManager::SceneLoaded.Attach([&](Scene* s) { loaded = s->Name(); });
    Frame();
    Take();
    // True means the request was accepted. The change of scene comes at the end of the next frame,
    // so the old objects get one more Update first.
    EXPECT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_TRUE(loaded.empty()) << "a load acts after the frame's destroy phase";
    Frame();
    EXPECT_EQ(loaded, "Two");
    // Keeper gets no OnDisable or OnDestroy, and New wakes too late in the frame to get Start or
    // Update.
    EXPECT_EQ(Take(), (Lines{"Old.Update", "Keeper.Update", "Old.OnDisable", "Old.OnDestroy", "New.Awake",
                             "New.OnEnable"}));
    EXPECT_TRUE(kept.IsUsable());
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(capture.Contains("no scene named \"Nowhere\""));
    // SceneLoaded is shared by the whole program and the handler refers to a local string, so it
    // is detached before the test ends.
    SceneManager::SceneLoaded.Detach(sub);
}
