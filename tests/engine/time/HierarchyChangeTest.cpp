// Changes to the tree while objects are live or being destroyed: no per-frame
// list may keep a freed object, and destroy takes what hangs under the object
// at the destroy phase.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Counter : Component {
    int Updates = 0;
    int Disables = 0;
    int Destroys = 0;
    void Update() override { ++Updates; }
    void OnDisable() override { ++Disables; }
    void OnDestroy() override { ++Destroys; }
};

// A Transform subtype, as a UI rect is: adding it replaces the object's Transform.
struct BoxTransform : Transform {
    int Updates = 0;
    void Update() override { ++Updates; }
};

class HierarchyChange : public heist::testing::EngineTest {};

} // namespace

TEST_F(HierarchyChange,
       ReplacingTheTransformOfAnObjectActiveSinceAnEarlierFrameDropsTheOldOneFromTheFrameLists) {
    auto* go = GameObject::Create("Panel");
    go->SetActive(false);
    go->SetActive(true); // activated: its Transform is enabled and joins the per-frame list next frame
    Frame();
    ASSERT_EQ(World::LiveComponentCount(), 1u);

    auto* box = go->AddComponent<BoxTransform>();
    EXPECT_EQ(go->GetTransform(), box);
    EXPECT_EQ(World::LiveComponentCount(), 0u) << "the freed Transform is still in the per-frame list";
    Frames(2);
    EXPECT_EQ(World::LiveComponentCount(), 1u);
    EXPECT_EQ(box->Updates, 2); // joined the list in the first frame after it was added
}

TEST_F(HierarchyChange, ALiveObjectMovedUnderADestroyingParentIsDestroyedWithIt) {
    auto* parent = GameObject::Create("Parent");
    auto* mover = GameObject::Create("Mover");
    auto* counter = mover->AddComponent<Counter>();
    Frame();
    Ref<GameObject> moverRef(mover);

    Object::Destroy(parent);
    mover->SetParent(parent);
    EXPECT_TRUE(mover->IsDestroying());
    EXPECT_TRUE(counter->IsDestroying());
    EXPECT_EQ(counter->Disables, 0); // callbacks come in the destroy phase
    Frame();

    EXPECT_FALSE(moverRef.IsAlive());
    EXPECT_EQ(World::LiveComponentCount(), 0u) << "a freed component stayed in the per-frame list";
    Frames(2); // would call Update on the freed component
}

TEST_F(HierarchyChange, AChildMovedOutOfADestroyingParentSurvivesAndGetsItsCallbacksBack) {
    struct Case {
        const char* Name;
        bool ToAnotherParent;
    };
    for (const Case& c : {Case{"to the scene root", false}, Case{"under a live object", true}}) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        auto* parent = GameObject::Create("Parent");
        auto* keeper = GameObject::Create("Keeper");
        auto* child = GameObject::Create("Child", parent);
        auto* grandchild = GameObject::Create("Grandchild", child);
        auto* counter = child->AddComponent<Counter>();
        auto* deeper = grandchild->AddComponent<Counter>();
        Frame();
        Ref<GameObject> parentRef(parent), childRef(child);

        Object::Destroy(parent);
        ASSERT_TRUE(child->IsDestroying());
        child->SetParent(c.ToAnotherParent ? keeper : nullptr);
        EXPECT_FALSE(child->IsDestroying());
        EXPECT_FALSE(deeper->IsDestroying());
        Frame();

        EXPECT_FALSE(parentRef.IsAlive());
        ASSERT_TRUE(childRef.IsAlive());
        EXPECT_EQ(counter->Destroys, 0);
        EXPECT_EQ(counter->Disables, 0);
        int before = counter->Updates;
        Frames(2);
        EXPECT_EQ(counter->Updates, before + 2);
        EXPECT_GT(deeper->Updates, 0);
        EXPECT_EQ(World::LiveComponentCount(), 2u); // both counters
    }
}

TEST_F(HierarchyChange, AChildDestroyedOnItsOwnStaysDestroyedWhenMovedOut) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    auto* counter = child->AddComponent<Counter>();
    Frame();
    Ref<GameObject> childRef(child);

    Object::Destroy(parent);
    Object::Destroy(child);
    child->SetParent(nullptr);
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_TRUE(counter->IsDestroying());
    Frame();
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(World::LiveComponentCount(), 0u);
}

TEST_F(HierarchyChange, UnparentingKeepsTheSceneTheRootBelongedTo) {
    // Persistent root: its child stays persistent.
    auto* keep = GameObject::Create("Keep");
    GameObject::DontDestroyOnLoad(keep);
    auto* kept = GameObject::Create("Kept", keep);
    kept->SetParent(nullptr);
    EXPECT_EQ(kept->GetScene(), SceneManager::PersistentScene());

    // Detached template tree: its part stays detached and gets no callbacks.
    auto* templ = GameObject::CreateDetached("Template");
    auto* part = GameObject::Create("Part", templ);
    auto* counter = part->AddComponent<Counter>();
    part->SetParent(nullptr);
    EXPECT_TRUE(part->IsDetached());
    EXPECT_FALSE(counter->HasAwoken());

    // Inside a scene build: the scene being built.
    Ref<GameObject> built;
    SceneManager::RegisterScene("Next", [&] {
        auto* root = GameObject::Create("Root");
        auto* leaf = GameObject::Create("Leaf", root);
        leaf->SetParent(nullptr);
        EXPECT_EQ(leaf->GetScene(), World::BuildingScene());
        built = Ref<GameObject>(leaf);
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Next"));
    ASSERT_TRUE(built.IsAlive());
    EXPECT_EQ(built->GetScene(), SceneManager::ActiveScene());
    EXPECT_TRUE(built->ActiveInHierarchy());
    EXPECT_TRUE(Ref<GameObject>(kept).IsAlive());
    EXPECT_EQ(kept->GetScene(), SceneManager::PersistentScene());
}

TEST_F(HierarchyChange, ATemplateBuilderReturningANonRootIsRefused) {
    Template t("Broken", [] {
        auto* root = GameObject::CreateDetached("Root");
        return GameObject::Create("Inner", root);
    });
    Ref<GameObject> made = Instantiate(t);
    EXPECT_FALSE(made.IsAlive());
    EXPECT_TRUE(World::DetachedRoots().empty()); // the half-built tree is not left behind
    EXPECT_TRUE(SceneManager::ActiveScene()->GetRootObjects().empty());
}

TEST_F(HierarchyChange, ATimedDestroyStartedInTheFixedStepIsDueOnTheFixedClock) {
    // At time scale 2 and 0.3 s frames the step budget drops time: the fixed
    // clock runs 0.34 s a frame behind a 0.6 s frame clock.
    struct Scheduler : Component {
        Ref<GameObject> Target;
        bool Done = false;
        void FixedUpdate() override {
            if (Done) return;
            Done = true;
            Object::Destroy(Target.Get(), 1.0f); // due at fixed time 1.02
        }
    };
    Time::SetTimeScale(2);
    auto* target = GameObject::Create("Target");
    auto* s = GameObject::Create("Scheduler")->AddComponent<Scheduler>();
    s->Target = Ref<GameObject>(target);
    Ref<GameObject> ref(target);
    Frame(0.3); // the first fixed step schedules, at fixed time 0.02
    Frame(0.3); // frame clock 1.2, fixed clock 0.68
    EXPECT_TRUE(ref.IsAlive()) << "due against the frame clock, which is far ahead";
    Frames(2, 0.3); // fixed clock 1.36
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(HierarchyChange, WhatIsMadeUnderADestroyingParentGoesWithIt) {
    auto* parent = GameObject::Create("Parent");
    Frame();
    Object::Destroy(parent);
    auto* made = GameObject::Create("Made", parent);
    auto* counter = made->AddComponent<Counter>();
    Template t("Part", [] { return GameObject::CreateDetached("Part"); });
    Ref<GameObject> part = Instantiate(t, parent);
    EXPECT_TRUE(made->IsDestroying());
    EXPECT_FALSE(counter->HasAwoken()); // no callbacks for what is already going
    ASSERT_TRUE(part.IsAlive());
    EXPECT_TRUE(part->IsDestroying());
    Frame();
    EXPECT_FALSE(part.IsAlive());
    EXPECT_EQ(World::LiveComponentCount(), 0u);
    Frames(2);
}
