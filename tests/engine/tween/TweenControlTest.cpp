// Cancel, pause, hosts and re-entrant callbacks.
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"

#include <stdexcept>
#include <string>

using namespace engine;
using heist::testing::TweenTest;

namespace {

using TweenControl = TweenTest;

// Drives the tween system frame by frame and checks what stops, holds or removes a running tween,
// and what happens when callbacks interfere with it. The usual path is to start tweens with a
// Probe attached, step quarter-second frames, act through a handle, an id or a host, then step on
// and compare counts and last values. Callbacks append letters to a shared string where the order
// of calls matters. Frames are stepped past the point of the action, so that a late update or
// completion would show up. The component type has no behaviour, so it can serve as a host that
// adds nothing of its own.
struct Plain : Component {};

} // namespace

TEST_F(TweenControl, CancelStopsWhereTheTweenIsWithOrWithoutCompletion) {
    for (bool callOnComplete : {false, true}) {
        SCOPED_TRACE(callOnComplete ? "with completion" : "without completion");
        Transform* t = Make("mover")->GetTransform();
        Probe p;
        TweenHandle h = Tween::MoveX(t, 10.0f, 1.0f).SetOnUpdate(p.Update()).SetOnComplete(p.Complete());
        Step();
        // A quarter of the way from 0 to 10. This must hold before the cancel, or the later checks
        // for 2.5 would prove nothing.
        ASSERT_EQ(t->Position().x, 2.5f);

        Tween::Cancel(h.Id(), callOnComplete);
        EXPECT_EQ(p.Completions, callOnComplete ? 1 : 0) << "the completion runs at once, inside Cancel";
        EXPECT_EQ(t->Position().x, 2.5f) << "the end value is not applied";
        EXPECT_FALSE(h.IsTweening());

        // This passes true even in the round that cancelled without completion, so a count still
        // at 0 shows that the first call ended the tween for good.
        Tween::Cancel(h.Id(), true); // twice: nothing more
        Frames(3, Quarter);
        EXPECT_EQ(p.Completions, callOnComplete ? 1 : 0);
        EXPECT_EQ(p.Updates, 1);
        EXPECT_EQ(t->Position().x, 2.5f);
    }
}

TEST_F(TweenControl, CancelOfAFinishedOrUnknownIdDoesNothing) {
    Probe p;
    TweenHandle h = Tween::Value(nullptr, 0.0f, 1.0f, 0.25f, p.Update()).SetOnComplete(p.Complete());
    Probe other;
    // A bystander that stays alive for 1 s. It catches a cancel with a stale or unknown id that
    // hits some other tween: Count() must still be 1 and its completion must not run.
    Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, other.Update()).SetOnComplete(other.Complete());
    Step();
    ASSERT_EQ(p.Completions, 1);
    Tween::Cancel(h.Id(), true);
    // Id 0 is what an empty handle reports, so a cancel through such a handle arrives here as a
    // plain 0.
    Tween::Cancel(0, true);
    Tween::Cancel(h.Id() + 1000, true);
    Tween::Pause(h.Id());
    EXPECT_EQ(p.Completions, 1);
    EXPECT_EQ(other.Completions, 0);
    EXPECT_EQ(Tween::Count(), 1u);
}

// One tween is paused through its handle and the other through its id, and both routes must behave
// alike. Each reaches 2.5, sits out two frames, then continues from 2.5 instead of jumping ahead
// by the time that passed.
TEST_F(TweenControl, PauseHoldsTheTweenAndResumeGoesOn) {
    Probe byHandle, byId;
    TweenHandle a = Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, byHandle.Update());
    TweenHandle b = Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, byId.Update());
    Step();
    a.Pause();
    Tween::Pause(b.Id());
    Frames(2, Quarter);
    EXPECT_EQ(byHandle.Last, 2.5f);
    EXPECT_EQ(byHandle.Updates, 1);
    EXPECT_TRUE(a.IsTweening()) << "a paused tween is still tweening";
    EXPECT_TRUE(Tween::IsTweening(b.Id()));
    a.Resume();
    Tween::Resume(b.Id());
    // The frames stepped by Sample advance both tweens, so the second one needs no stepping of its
    // own. The repeated 10 is the finished tween: it needs three more quarters after the pause,
    // and the fourth frame changes nothing.
    EXPECT_EQ(Sample(4, byHandle), (std::vector<float>{5, 7.5f, 10, 10}));
    EXPECT_EQ(byId.Last, 10.0f);
}

TEST_F(TweenControl, APausedDelayDoesNotCountDown) {
    Probe p;
    TweenHandle h = Tween::Value(nullptr, 0.0f, 10.0f, 0.5f, p.Update()).SetDelay(0.25f).Pause();
    Frames(3, Quarter);
    EXPECT_EQ(p.Updates, 0);
    EXPECT_TRUE(h.IsTweening());
    h.Resume();
    // The three paused frames used up none of the delay. The first frame after Resume spends the
    // 0.25 s and reports the start value 0; the next two cover the 0.5 s duration, giving 5 and
    // 10.
    EXPECT_EQ(Sample(3, p), (std::vector<float>{0, 5, 10}));
}

TEST_F(TweenControl, CancelInsideItsOwnUpdateIsSafe) {
    for (bool callOnComplete : {false, true}) {
        SCOPED_TRACE(callOnComplete ? "with completion" : "without completion");
        Probe p;
        // Declared before the tween and captured by reference, because the callback needs the id
        // that is known only once Tween::Value has returned. The callback first runs in a later
        // frame, when the handle is filled in.
        TweenHandle self;
        self = Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) {
                   p.Update()(v);
                   // The value 5 arrives in the second frame, so there are exactly two updates
                   // although five frames are stepped. With the flag set, the completion still
                   // runs once from inside the update.
                   if (v == 5.0f) Tween::Cancel(self.Id(), callOnComplete);
               }).SetOnComplete(p.Complete());
        Frames(5, Quarter);
        EXPECT_EQ(p.Updates, 2);
        EXPECT_EQ(p.Last, 5.0f);
        EXPECT_EQ(p.Completions, callOnComplete ? 1 : 0);
        EXPECT_FALSE(self.IsTweening());
    }
}

TEST_F(TweenControl, CancelInsideTheLastUpdateDropsTheCompletion) {
    Probe p;
    TweenHandle self;
    self = Tween::Value(nullptr, 0.0f, 10.0f, 0.5f, [&](float v) {
               p.Update()(v);
               // The value 10 comes in the second frame, the same one in which the completion
               // would be due. The cancel gets in between: a tween whose update has reached the
               // end value still counts as running until its completion is handled.
               if (v == 10.0f) Tween::Cancel(self.Id());
           }).SetOnComplete(p.Complete());
    Frames(3, Quarter);
    EXPECT_EQ(p.Last, 10.0f);
    EXPECT_EQ(p.Completions, 0);
}

// Tweens advance in creation order, so the first tween's update runs before the second has moved
// in that frame. The second gets its completion from Cancel but no update at all. In frame 2 the
// same cancel meets a dead id, which is why the completion count stays at 1.
TEST_F(TweenControl, ACallbackCancellingALaterTweenStopsItBeforeItAdvances) {
    Probe early, late;
    TweenHandle lateHandle;
    Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) {
        early.Update()(v);
        Tween::Cancel(lateHandle.Id(), true);
    });
    lateHandle = Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, late.Update()).SetOnComplete(late.Complete());
    Frames(2, Quarter);
    EXPECT_EQ(early.Last, 5.0f);
    EXPECT_EQ(late.Updates, 0);
    EXPECT_EQ(late.Completions, 1);
}

// Both callbacks swap themselves out while they are running, so the function being executed has to
// outlive its own replacement. The new one takes over from the next call on.
TEST_F(TweenControl, ACallbackMayReplaceItsOwnCallbacks) {
    std::string log;
    TweenHandle h;
    h = Tween::Value(nullptr, 0.0f, 10.0f, 0.5f,
                     [&](float) {
                         log += "u";
                         h.SetOnUpdate([&](float) { log += "U"; });
                     })
            .SetRepeat(2)
            .SetOnCompleteOnRepeat(true)
            .SetOnComplete([&] {
                log += "c";
                h.SetOnComplete([&] { log += "C"; });
            });
    Frames(5, Quarter);
    // Each leg of 0.5 s takes two frames. Frame 1 gives "u", frame 2 gives "U" and then the leg's
    // completion "c", frame 3 gives "U", frame 4 gives "U" and "C". Frame 5 adds nothing, as both
    // legs are done.
    EXPECT_EQ(log, "uUcUUC");
}

TEST_F(TweenControl, PerLegCompletionsAddedDuringALegRunAfterTheOthers) {
    std::string log;
    TweenHandle h;
    h = Tween::DelayedCall(0.25f, [&] { log += "a"; }).SetRepeat(3).SetOnCompleteOnRepeat(true);
    h.AddOnComplete([&] {
        log += "b";
        // The length is 2 just once, after "ab" in the first leg, so a single extra callback is
        // added. It does not join the leg in progress: the legs give "ab", "abn" and "abn".
        if (log.size() == 2) h.AddOnComplete([&] { log += "n"; });
    });
    Frames(3, Quarter);
    EXPECT_EQ(log, "ababnabn");
}

TEST_F(TweenControl, HostDestroyedEndsItsTweensSilently) {
    struct Row {
        const char* name;
        // Returns the object to destroy; starts the tween that must die.
        std::function<Object*(GameObject* parent, GameObject* go, Component* comp, Probe& p)> setup;
    } rows[] = {
        {"value on the object",
         [](GameObject*, GameObject* go, Component*, Probe& p) {
             Tween::Value(go, 0.0f, 10.0f, 1.0f, p.Update()).SetOnComplete(p.Complete());
             return (Object*)go;
         }},
        {"value on a component, object destroyed",
         [](GameObject*, GameObject* go, Component* c, Probe& p) {
             Tween::Value(c, 0.0f, 10.0f, 1.0f, p.Update()).SetOnComplete(p.Complete());
             return (Object*)go;
         }},
        {"value on a component, component destroyed",
         [](GameObject*, GameObject*, Component* c, Probe& p) {
             Tween::Value(c, 0.0f, 10.0f, 1.0f, p.Update()).SetOnComplete(p.Complete());
             return (Object*)c;
         }},
        {"move, parent destroyed",
         [](GameObject* parent, GameObject* go, Component*, Probe& p) {
             Tween::MoveX(go->GetTransform(), 10.0f, 1.0f)
                 .SetOnUpdate(p.Update())
                 .SetOnComplete(p.Complete());
             return (Object*)parent;
         }},
        {"delayed call",
         [](GameObject*, GameObject* go, Component*, Probe& p) {
             // Half the delay is left when the host is destroyed after one frame, so the call
             // would come due within the frames that follow if it survived.
             Tween::DelayedCall(go, 0.5f, p.Complete());
             return (Object*)go;
         }},
        {"paused, delayed, endless",
         [](GameObject*, GameObject* go, Component*, Probe& p) {
             // Two tweens share one probe here. The first has used up its delay after one frame
             // and would repeat without end; the second is paused and gets no time. Neither state
             // may shield a tween from the death of its host.
             Tween::Value(go, 0.0f, 10.0f, 1.0f, p.Update())
                 .SetDelay(0.25f)
                 .SetRepeat(0)
                 .SetOnComplete(p.Complete());
             Tween::Value(go, 0.0f, 10.0f, 1.0f, p.Update()).Pause().SetOnComplete(p.Complete());
             return (Object*)go;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* parent = Make("parent");
        GameObject* go = Make("host", parent);
        Component* comp = go->AddComponent<Plain>();
        Probe p;
        Object* victim = row.setup(parent, go, comp, p);
        // Control case: its host is not destroyed, so it must still reach 10 when its neighbours
        // are removed.
        Probe survivor; // on an unrelated object
        Tween::Value(Make("other"), 0.0f, 10.0f, 1.0f, survivor.Update());
        Step();
        // Taken after one frame because the rows differ: a plain value tween has reported once by
        // now, a delayed call not at all. The later check compares with this number instead of a
        // fixed count.
        int updates = p.Updates;

        Object::Destroy(victim);
        EXPECT_FALSE(Tween::IsTweening(go)) << "dead from the Destroy call, before the destroy phase";
        Frames(5, Quarter);
        EXPECT_EQ(p.Updates, updates);
        EXPECT_EQ(p.Completions, 0);
        EXPECT_EQ(survivor.Last, 10.0f);
        // Gives the next row a fresh start. Tweens go before the engine state, the same order as
        // in the fixture's TearDown.
        Tween::Reset();
        Engine::Reset();
    }
}

TEST_F(TweenControl, ATweenThatDestroysItsHostGetsNoCompletion) {
    GameObject* go = Make("host");
    Probe p;
    Tween::Value(go, 0.0f, 10.0f, 0.5f, [&](float v) {
        p.Update()(v);
        // The host is destroyed by the update that delivers the end value in frame 2. The
        // completion would follow in that same frame, so this shows that the host is checked again
        // between the two calls.
        if (v == 10.0f) Object::Destroy(go);
    }).SetOnComplete(p.Complete());
    Frames(3, Quarter);
    EXPECT_EQ(p.Updates, 2);
    EXPECT_EQ(p.Completions, 0);
}

TEST_F(TweenControl, InactiveOrDisabledHostsKeepRunning) {
    GameObject* go = Make("host");
    Component* comp = go->AddComponent<Plain>();
    Probe onObject, onComponent;
    Tween::MoveX(go->GetTransform(), 10.0f, 1.0f).SetOnComplete(onObject.Complete());
    Tween::Value(comp, 0.0f, 10.0f, 1.0f, onComponent.Update()).SetOnComplete(onComponent.Complete());
    Step();
    // One quarter has run by now. The three frames after it complete the 1 s only if neither
    // switching off the object nor disabling the component costs any time.
    go->SetActive(false);
    comp->SetEnabled(false);
    Frames(3, Quarter);
    EXPECT_EQ(go->GetTransform()->Position().x, 10.0f);
    EXPECT_EQ(onObject.Completions, 1);
    EXPECT_EQ(onComponent.Last, 10.0f);
    EXPECT_EQ(onComponent.Completions, 1);
}

TEST_F(TweenControl, AHostBeingDestroyedGetsNoTween) {
    GameObject* go = Make("host");
    // No frame is stepped between this call and the new tweens, so the object is marked for
    // destruction but its destroy phase has not come yet. That mark alone must be enough to refuse
    // a tween.
    Object::Destroy(go);
    Probe p;
    TweenHandle a = Tween::Move(go->GetTransform(), {1, 1, 1}, 1.0f);
    // With a delay of 0 the call would be due in the first frame, so a completion count of 0 after
    // two frames confirms that nothing was created.
    TweenHandle b = Tween::DelayedCall(go, 0.0f, p.Complete());
    EXPECT_EQ(a.Id(), 0u);
    EXPECT_EQ(b.Id(), 0u);
    a.SetEase(Ease::OutBack).SetTime(2).Resume(); // the empty handle ignores setters
    Frames(2, Quarter);
    EXPECT_EQ(p.Completions, 0);
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenControl, CancelByHostCoversTheObjectWithItsComponentsOrOneComponent) {
    struct Row {
        const char* name;
        // An index into the queries array built in the loop below; the two must keep the same
        // order.
        int query;                   // 0 the object, 1 its transform, 2 the component, 3 the other object
        std::vector<bool> cancelled; // move on object, value on component, value on other object
    } rows[] = {
        {"object", 0, {true, true, false}},
        {"its transform stands for the object", 1, {true, true, false}},
        {"one component", 2, {false, true, false}},
        {"another object", 3, {false, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* go = Make("host");
        Component* comp = go->AddComponent<Plain>();
        GameObject* other = Make("other");
        // The order has to match the cancelled flags, as both are read with the same index. The
        // value tweens take a null callback because just their being alive is of interest.
        std::vector<TweenHandle> hs = {
            Tween::MoveX(go->GetTransform(), 10.0f, 1.0f),
            Tween::Value(comp, 0.0f, 1.0f, 1.0f, nullptr),
            Tween::Value(other, 0.0f, 1.0f, 1.0f, nullptr),
        };
        Object* queries[] = {go, go->GetTransform(), comp, other};
        EXPECT_TRUE(Tween::IsTweening(queries[row.query]));
        Tween::Cancel(queries[row.query]);
        for (size_t i = 0; i < hs.size(); ++i)
            EXPECT_EQ(hs[i].IsTweening(), !row.cancelled[i]) << i;
        // For the single component this holds although the move on the same object is still
        // running: a query by component does not look at its siblings.
        EXPECT_FALSE(Tween::IsTweening(queries[row.query]));
        Tween::Reset();
    }
}

// The id alone does not suffice when a host is given too. A mismatch leaves the tween running and
// calls no completion, even with the flag set.
TEST_F(TweenControl, CancelOfHostAndIdNeedsTheTweenToBelongToTheHost) {
    GameObject* go = Make("host");
    GameObject* other = Make("other");
    Probe p;
    TweenHandle h = Tween::Value(go, 0.0f, 1.0f, 1.0f, nullptr).SetOnComplete(p.Complete());
    Tween::Cancel(other, h.Id(), true);
    EXPECT_TRUE(h.IsTweening());
    EXPECT_EQ(p.Completions, 0);
    Tween::Cancel(go, h.Id(), true);
    EXPECT_FALSE(h.IsTweening());
    EXPECT_EQ(p.Completions, 1);
}

TEST_F(TweenControl, CancelUnderCoversEveryHostInTheSubtreeInCreationOrder) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    GameObject* grandchild = Make("grandchild", child);
    Component* comp = grandchild->AddComponent<Plain>();
    GameObject* outside = Make("outside");
    std::string order;
    // The letter is captured by value because the parameter is gone when mark returns; the string
    // is captured by reference so that all the callbacks write to the same one.
    auto mark = [&](char c) { return [&order, c] { order += c; }; };
    // The deepest object gets the first tween and the root a later one. Walking the tree from the
    // top would give another order, so "1234" can come only from creation order.
    Tween::DelayedCall(grandchild, 1.0f, mark('1'));
    Tween::DelayedCall(outside, 1.0f, mark('x'));
    Tween::DelayedCall(root, 1.0f, mark('2'));
    Tween::MoveX(child->GetTransform(), 1.0f, 1.0f).SetOnComplete(mark('3'));
    Tween::DelayedCall(comp, 1.0f, mark('4'));
    Tween::DelayedCall(1.0f, mark('u'));
    child->SetActive(false); // inactive objects are in the subtree too
    Tween::CancelUnder(root, true);
    EXPECT_EQ(order, "1234");
    EXPECT_TRUE(Tween::IsTweening(outside));
    Frames(4, Quarter);
    // The tween on the outside object and the one without a host were left alone. Both come due at
    // 1 s, in the fourth frame, again in creation order.
    EXPECT_EQ(order, "1234xu");
}

TEST_F(TweenControl, CancelAllRunsEachCompletionOnceInCreationOrder) {
    std::string order;
    GameObject* go = Make("host");
    Tween::DelayedCall(go, 1.0f, [&] { order += 'a'; });
    Tween::DelayedCall(5.0f, [&] { order += 'b'; });
    Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, nullptr).Pause().SetOnComplete([&] { order += 'c'; });
    Tween::CancelAll(true);
    Tween::CancelAll(true);
    // 30 frames are 7.5 s, longer than the 5 s of the longest delay, so a call that had outlived
    // the cancel would have added its letter by now.
    Frames(30, Quarter);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenControl, IsTweeningCountsDelayedAndPausedTweens) {
    GameObject* delayed = Make("delayed");
    GameObject* paused = Make("paused");
    GameObject* idle = Make("idle");
    Tween::Value(delayed, 0.0f, 1.0f, 1.0f, nullptr).SetDelay(10.0f);
    Tween::Value(paused, 0.0f, 1.0f, 1.0f, nullptr).Pause();
    Step();
    EXPECT_TRUE(Tween::IsTweening(delayed));
    EXPECT_TRUE(Tween::IsTweening(paused));
    EXPECT_FALSE(Tween::IsTweening(idle));
    EXPECT_FALSE(Tween::IsTweening(Ref<Object>()));
    // A bare 0 could also stand for a null pointer; the cast makes clear that the lookup by id is
    // meant.
    EXPECT_FALSE(Tween::IsTweening(uint64_t(0)));
}

TEST_F(TweenControl, IdsAreUniqueAndNeverReused) {
    uint64_t last = 0;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) {
            uint64_t id = Tween::DelayedCall(0.0f, [] {}).Id();
            EXPECT_GT(id, last);
            last = id;
        }
        // The first round's calls end by running, those of the later rounds by being dropped. The
        // third round must still get larger ids than the second, so Reset may not restart the
        // counter.
        if (round == 0)
            Step();
        else
            Tween::Reset();
    }
    EXPECT_EQ(TweenHandle().Id(), 0u);
}

TEST_F(TweenControl, ResetInsideACallbackDropsEverythingSafely) {
    Probe before, after;
    Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, before.Update());
    // Comes due in frame 1, after the first tween has advanced and before the third has its turn.
    // That explains one update for the former and none for the latter.
    Tween::DelayedCall(0.25f, [] { Tween::Reset(); });
    Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, after.Update()).SetOnComplete(after.Complete());
    Frames(4, Quarter);
    EXPECT_EQ(before.Updates, 1);
    EXPECT_EQ(after.Updates, 0);
    EXPECT_EQ(Tween::Count(), 0u);
    // The system must remain usable after a reset from within its own loop, without being
    // installed again.
    Probe fresh;
    Tween::Value(nullptr, 0.0f, 10.0f, 0.25f, fresh.Update());
    Step();
    EXPECT_EQ(fresh.Last, 10.0f);
}

TEST_F(TweenControl, AThrowingUpdateIsLoggedAndTheTweenGoesOn) {
    LogCapture capture;
    Probe p;
    Tween::Value(Make("thrower"), 0.0f, 10.0f, 0.5f, [&](float v) {
        // The probe records the value before the throw, so both frames are counted. The exception
        // costs the tween neither its next update nor its completion, and it is logged once per
        // frame.
        p.Update()(v);
        throw std::runtime_error("boom");
    }).SetOnComplete(p.Complete());
    Frames(2, Quarter);
    EXPECT_EQ(p.Updates, 2);
    EXPECT_EQ(p.Completions, 1);
    EXPECT_EQ(capture.Count("tween update threw: boom"), 2);
}

TEST_F(TweenControl, AThrowingGetterEndsTheTween) {
    LogCapture capture;
    int sets = 0;
    Probe p;
    // The return type is spelled out because a lambda that just throws would be deduced to return
    // void, not a float to tween. Without a start value there is nothing to interpolate from, so
    // the setter is not called and no completion follows.
    TweenHandle h = Tween::To(
                        nullptr, []() -> float { throw std::runtime_error("target gone"); },
                        [&](float) { ++sets; }, 1.0f, 1.0f)
                        .SetOnComplete(p.Complete());
    Frames(3, Quarter);
    EXPECT_FALSE(h.IsTweening());
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(p.Completions, 0);
    EXPECT_TRUE(capture.Contains("tween getter threw: target gone; the tween ends", LogLevel::Error));
}

TEST_F(TweenControl, BadInputIsReportedAndChangesNothing) {
    LogCapture capture;
    Probe p;
    TweenHandle h =
        Tween::Value(nullptr, 0.0f, 10.0f, -1.0f, p.Update()).SetDelay(-2.0f).SetTime(std::nanf(""));
    EXPECT_TRUE(
        capture.Contains("Tween::Value: duration -1 is not a finite number of seconds >= 0; using 0"));
    EXPECT_TRUE(capture.Contains("SetDelay: -2 is not a finite number of seconds >= 0; ignored"));
    EXPECT_TRUE(capture.Contains("SetTime: nan is not a finite number of seconds >= 0; ignored"));
    h.SetFrom(Vector3{1, 2, 3}).SetOnUpdate([](const Color&) {});
    EXPECT_TRUE(capture.Contains("SetFrom: a Vector3 does not fit this tween's value; ignored"));
    EXPECT_TRUE(capture.Contains("SetOnUpdate: a Color callback does not fit this tween's value; ignored"));
    Step();
    EXPECT_EQ(p.Last, 10.0f);
    // With duration 0 the first frame delivers the end value. The one update also shows that the
    // rejected Color callback did not displace the float callback.
    EXPECT_EQ(p.Updates, 1);

    EXPECT_EQ(Tween::Move(nullptr, {1, 2, 3}, 1.0f).Id(), 0u);
    EXPECT_TRUE(
        capture.Contains("Tween::Move: the transform is missing or gone; no tween", LogLevel::Warning));
    EXPECT_EQ(Tween::Color(nullptr, nullptr, nullptr, Color::Red(), 1.0f).Id(), 0u);
    EXPECT_TRUE(capture.Contains("Tween::Color: a getter and a setter are needed; no tween"));
}

TEST_F(TweenControl, ASceneLoadEndsTheScenesTweensButNotThePersistentOnes) {
    SceneManager::RegisterScene("TweenTest.Empty", [] {});
    GameObject* sceneObject = Make("level");
    GameObject* kept = Make("kept");
    GameObject::DontDestroyOnLoad(kept);
    std::string log;
    Tween::DelayedCall(sceneObject, 0.5f, [&] { log += "scene "; });
    Tween::DelayedCall(kept, 0.5f, [&] { log += "kept "; });
    Tween::DelayedCall(0.5f, [&] { log += "unbound "; });
    SceneManager::LoadScene("TweenTest.Empty"); // acts at the end of this frame
    // The first frame brings the calls to 0.25 s and ends with the scene change; they are due at
    // 0.5 s, in the second. By then the level object's call is gone, while the one on the kept
    // object and the one without a host still run.
    Frames(3, Quarter);
    EXPECT_EQ(log, "kept unbound ");
}
