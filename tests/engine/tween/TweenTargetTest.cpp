// What each kind of tween writes: positions, rotations, scales, colours, values.
#include "tests/engine/tween/TweenFixture.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"

#include <array>
#include <cmath>

using namespace engine;
using heist::testing::TweenTest;

namespace {

using TweenTarget = TweenTest;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    // The tolerance applies to each axis on its own, and a difference equal to it passes, so a
    // tolerance of 0 asks for exact equality. A NaN makes the comparison false and therefore
    // fails.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult Same(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product of unit quaternions is the cosine of half the angle between them, so this limit
    // accepts a difference of about half a degree.
    if (std::fabs(Quaternion::Dot(a, b)) > 0.99999f) return ::testing::AssertionSuccess();
    // Angles are worked out just for the failure message; comparing them would be unreliable, as
    // different triples can describe one rotation.
    Vector3 ea = a.EulerAngles(), eb = b.EulerAngles();
    return ::testing::AssertionFailure() << "euler (" << ea.x << ", " << ea.y << ", " << ea.z << ") vs ("
                                         << eb.x << ", " << eb.y << ", " << eb.z << ")";
}

} // namespace

TEST_F(TweenTarget, PositionAndScaleTweensPerFrame) {
    // The object sits under a parent at (10, 0, 0), at local (0, 5, 7), scale 1.
    struct Row {
        const char* name;
        std::function<void(Transform*)> start;
        // Chosen per row, and not always in the space the tween works in: MoveLocal is read in
        // world space, so its numbers include the parent's offset of 10.
        std::function<Vector3(Transform*)> read;
        std::array<Vector3, 4> expected;
    } rows[] = {
        {"Move",
         [](Transform* t) {
             // The world position starts at (10, 5, 7), so the way is (4, 4, -12) and one frame
             // adds (1, 1, -3), which gives (11, 6, 4) first.
             Tween::Move(t, {14, 9, -5}, 1.0f);
         },
         [](Transform* t) { return t->Position(); },
         {{{11, 6, 4}, {12, 7, 1}, {13, 8, -2}, {14, 9, -5}}}},
        {"MoveLocal",
         [](Transform* t) {
             // Local x goes from 0 to 4, which appears as 11 to 14 in world space. Were the target
             // taken as a world position, x would fall from 10 towards 4.
             Tween::MoveLocal(t, {4, 5, 7}, 1.0f);
         },
         [](Transform* t) { return t->Position(); },
         {{{11, 5, 7}, {12, 5, 7}, {13, 5, 7}, {14, 5, 7}}}},
        {"MoveX",
         [](Transform* t) { Tween::MoveX(t, 14, 1.0f); },
         [](Transform* t) { return t->Position(); },
         {{{11, 5, 7}, {12, 5, 7}, {13, 5, 7}, {14, 5, 7}}}},
        {"MoveY",
         [](Transform* t) { Tween::MoveY(t, 1, 1.0f); },
         [](Transform* t) { return t->Position(); },
         {{{10, 4, 7}, {10, 3, 7}, {10, 2, 7}, {10, 1, 7}}}},
        {"MoveZ",
         [](Transform* t) { Tween::MoveZ(t, 11, 1.0f); },
         [](Transform* t) { return t->Position(); },
         {{{10, 5, 8}, {10, 5, 9}, {10, 5, 10}, {10, 5, 11}}}},
        {"MoveLocalX",
         [](Transform* t) { Tween::MoveLocalX(t, -4, 1.0f); },
         [](Transform* t) { return t->LocalPosition(); },
         {{{-1, 5, 7}, {-2, 5, 7}, {-3, 5, 7}, {-4, 5, 7}}}},
        {"MoveLocalY",
         [](Transform* t) { Tween::MoveLocalY(t, 9, 1.0f); },
         [](Transform* t) { return t->LocalPosition(); },
         {{{0, 6, 7}, {0, 7, 7}, {0, 8, 7}, {0, 9, 7}}}},
        {"MoveLocalZ",
         [](Transform* t) { Tween::MoveLocalZ(t, 3, 1.0f); },
         [](Transform* t) { return t->LocalPosition(); },
         {{{0, 5, 6}, {0, 5, 5}, {0, 5, 4}, {0, 5, 3}}}},
        {"Scale",
         [](Transform* t) {
             // The z scale runs from 1 to -1 in steps of 0.5, passing through 0 in frame 2. Zero
             // and negative scales must go through unchanged.
             Tween::Scale(t, {3, 5, -1}, 1.0f);
         },
         [](Transform* t) { return t->LocalScale(); },
         {{{1.5f, 2, 0.5f}, {2, 3, 0}, {2.5f, 4, -0.5f}, {3, 5, -1}}}},
        {"ScaleX",
         [](Transform* t) { Tween::ScaleX(t, 3, 1.0f); },
         [](Transform* t) { return t->LocalScale(); },
         {{{1.5f, 1, 1}, {2, 1, 1}, {2.5f, 1, 1}, {3, 1, 1}}}},
        {"ScaleY",
         [](Transform* t) { Tween::ScaleY(t, 0, 1.0f); },
         [](Transform* t) { return t->LocalScale(); },
         {{{1, 0.75f, 1}, {1, 0.5f, 1}, {1, 0.25f, 1}, {1, 0, 1}}}},
        {"ScaleZ",
         [](Transform* t) { Tween::ScaleZ(t, 5, 1.0f); },
         [](Transform* t) { return t->LocalScale(); },
         {{{1, 1, 2}, {1, 1, 3}, {1, 1, 4}, {1, 1, 5}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* parent = Make("parent");
        parent->GetTransform()->SetPosition({10, 0, 0});
        Transform* t = Make("mover", parent)->GetTransform();
        t->SetLocalPosition({0, 5, 7});
        row.start(t);
        for (int i = 0; i < 4; ++i) {
            Step();
            EXPECT_TRUE(Near(row.read(t), row.expected[i])) << "frame " << i + 1;
        }
        Tween::Reset();
        Engine::Reset();
    }
}

// The four tweens run at once on one transform. After two frames x is halfway at 2 and y has
// arrived at -8. A tween that wrote a whole vector remembered from its start would undo what the
// others had written.
TEST_F(TweenTarget, OneAxisTweensLeaveTheOtherAxesToOtherTweens) {
    Transform* t = Make("mover")->GetTransform();
    Tween::MoveX(t, 4, 1.0f);
    Tween::MoveY(t, -8, 0.5f);
    Tween::ScaleZ(t, 2, 1.0f);
    Tween::ScaleX(t, 0, 0.5f);
    Frames(2, Quarter);
    EXPECT_TRUE(Near(t->Position(), {2, -8, 0}));
    EXPECT_TRUE(Near(t->LocalScale(), {0, 1, 1.5f}));
}

TEST_F(TweenTarget, EulerTweensInterpolateUnwrappedFromTheReadBack) {
    struct Row {
        const char* name;
        Vector3 startEuler;
        std::function<TweenHandle(Transform*)> start;
        // The frames in between matter here, since the end orientation alone does not tell the way
        // taken. From 359 to 1, the short way would show 359.5 after the first frame, the long way
        // shows 269.5.
        std::array<Vector3, 4> values; // the numeric Euler triple after each frame
    } rows[] = {
        {"0 to -1110 makes three turns and a bit",
         {0, 0, 0},
         [](Transform* t) { return Tween::RotateZ(t, -1110, 1.0f); },
         {{{0, 0, -277.5f}, {0, 0, -555}, {0, 0, -832.5f}, {0, 0, -1110}}}},
        {"359 to 1 goes the long way",
         {0, 0, 359},
         [](Transform* t) { return Tween::RotateZ(t, 1, 1.0f); },
         {{{0, 0, 269.5f}, {0, 0, 180}, {0, 0, 90.5f}, {0, 0, 1}}}},
        {"x past 90 is not folded back",
         {0, 0, 0},
         [](Transform* t) { return Tween::RotateX(t, 180, 1.0f); },
         {{{45, 0, 0}, {90, 0, 0}, {135, 0, 0}, {180, 0, 0}}}},
        {"Rotate, all three",
         {0, 90, 0},
         [](Transform* t) {
             // The y angle goes from 90 to 450, a full turn that ends in the orientation it began
             // with for that axis. Frame 1 is a quarter of each way: 10, 90 + 90 = 180 and -5.
             return Tween::Rotate(t, {40, 450, -20}, 1.0f);
         },
         {{{10, 180, -5}, {20, 270, -10}, {30, 360, -15}, {40, 450, -20}}}},
        {"RotateY keeps the other angles",
         {30, 0, 10},
         [](Transform* t) { return Tween::RotateY(t, 720, 1.0f); },
         {{{30, 180, 10}, {30, 360, 10}, {30, 540, 10}, {30, 720, 10}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Transform* t = Make("spinner")->GetTransform();
        t->SetEulerAngles(row.startEuler);
        row.start(t);
        for (int i = 0; i < 4; ++i) {
            Step();
            // Compares orientations, not triples, because angles read back from a rotation may
            // come out in another form, for example for an x beyond 90.
            EXPECT_TRUE(Same(t->Rotation(), Quaternion::Euler(row.values[i]))) << "frame " << i + 1;
        }
        Tween::Reset();
        Engine::Reset();
    }
}

// Same cannot tell whole turns apart, so this looks at the raw numbers passed to the callbacks: a
// float for a tween of one angle, a Vector3 for one of all three.
TEST_F(TweenTarget, EulerCallbacksSeeTheUnwrappedNumbers) {
    Transform* t = Make("spinner")->GetTransform();
    t->SetEulerAngles({0, 0, 359});
    std::vector<float> zs;
    Tween::RotateZ(t, 1, 1.0f).SetOnUpdate([&](float z) { zs.push_back(z); });
    Transform* u = Make("wheel")->GetTransform();
    std::vector<Vector3> es;
    Tween::RotateLocal(u, {0, 0, -1110}, 1.0f).SetOnUpdate([&](const Vector3& e) { es.push_back(e); });
    Frames(4, Quarter);
    ASSERT_EQ(zs.size(), 4u);
    // The read-back of 359 is 359 within float error; the steps are a quarter of -358 each.
    EXPECT_NEAR(zs[0], 269.5f, 1e-3f);
    EXPECT_NEAR(zs[1], 180.0f, 1e-3f);
    EXPECT_NEAR(zs[2], 90.5f, 1e-3f);
    // Exact, unlike the values before it: the last update hands over the target itself, so the
    // small error in the read-back start no longer matters.
    EXPECT_EQ(zs[3], 1.0f);
    ASSERT_EQ(es.size(), 4u);
    EXPECT_TRUE(Near(es[0], {0, 0, -277.5f}, 1e-3f));
    EXPECT_TRUE(Near(es[3], {0, 0, -1110}, 0));
    // The transform reports the same orientation as a wrapped angle: -1110 plus four turns of 360
    // is 330.
    EXPECT_NEAR(u->LocalEulerAngles().z, 330.0f, 1e-3f);
}

TEST_F(TweenTarget, RotateLocalWorksUnderARotatedParent) {
    GameObject* parent = Make("parent");
    parent->GetTransform()->SetEulerAngles({0, 90, 0});
    Transform* t = Make("child", parent)->GetTransform();
    Tween::RotateLocal(t, {0, 0, 90}, 1.0f);
    Frames(2, Quarter);
    EXPECT_TRUE(Same(t->LocalRotation(), Quaternion::Euler(0, 0, 45)));
    // The world rotation is the parent's times the local one, in that order. The parent's 90 about
    // y must come through in full, with the tween adding just its half of 90 about z.
    EXPECT_TRUE(Same(t->Rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 45)));
}

TEST_F(TweenTarget, RotateAroundTurnsAboutTheObjectsOwnPositionByAnyAngle) {
    struct Row {
        const char* name;
        bool local;
    } rows[] = {{"world axis", false}, {"own axis", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject* parent = Make("parent");
        // The parent's turn and the child's own tilt below make the world's y axis and the
        // object's y axis point in different directions. Without them both rows would pass with
        // the same result.
        parent->GetTransform()->SetEulerAngles({0, 0, 90});
        Transform* t = Make("wheel", parent)->GetTransform();
        t->SetLocalPosition({3, 1, 0});
        t->SetLocalEulerAngles({20, 0, 0});
        // All three are read before the tween starts, as the expected values build on the pose at
        // the start and not on that of the frame before.
        const Vector3 position = t->Position();
        const Quaternion world = t->Rotation();
        const Quaternion local = t->LocalRotation();
        const Vector3 axis{0, 1, 0};
        std::vector<float> angles;
        TweenHandle h = row.local ? Tween::RotateAroundLocal(t, axis, 810, 1.0f)
                                  : Tween::RotateAround(t, axis, 810, 1.0f);
        h.SetOnUpdate([&](float a) { angles.push_back(a); });
        for (int i = 1; i <= 4; ++i) {
            Step();
            // A quarter of 810, which is two full turns and 90 more. One frame covers more than
            // half a turn, so blending between two orientations by the shorter way would turn the
            // wheel backwards.
            float a = 202.5f * i;
            if (row.local)
                EXPECT_TRUE(Same(t->LocalRotation(), local * Quaternion::AngleAxis(a, axis))) << i;
            else
                EXPECT_TRUE(Same(t->Rotation(), Quaternion::AngleAxis(a, axis) * world)) << i;
            // The object sits away from its parent's origin, so a turn about any other centre
            // would move it.
            EXPECT_TRUE(Near(t->Position(), position)) << "turns in place";
        }
        EXPECT_EQ(angles, (std::vector<float>{202.5f, 405, 607.5f, 810}));
        Tween::Reset();
        Engine::Reset();
    }
}

TEST_F(TweenTarget, ColourTweensThroughGetAndSet) {
    GameObject* host = Make("sprite");
    Color colour = Color::White();
    // Both lambdas refer to the same local colour, which stands in for a property of some
    // component. The tween knows it just through these two calls.
    auto get = [&] { return colour; };
    auto set = [&](const Color& c) { colour = c; };
    Tween::Color(host, get, set, {0, 0.5f, 1, 0}, 1.0f);
    std::vector<Color> seen;
    for (int i = 0; i < 4; ++i) {
        Step();
        seen.push_back(colour);
    }
    // Exact equality works because the steps are binary fractions: red falls by 0.25 per frame,
    // green by 0.125, and blue stays at 1 since start and target agree.
    EXPECT_EQ(
        seen,
        (std::vector<Color>{
            {0.75f, 0.875f, 1, 0.75f}, {0.5f, 0.75f, 1, 0.5f}, {0.25f, 0.625f, 1, 0.25f}, {0, 0.5f, 1, 0}}));
}

TEST_F(TweenTarget, AlphaKeepsTheCurrentRgb) {
    GameObject* host = Make("sprite");
    Color colour{0.2f, 0.4f, 0.6f, 1.0f};
    Tween::Alpha(
        host, [&] { return colour; }, [&](const Color& c) { colour = c; }, 0.0f, 1.0f);
    Step();
    EXPECT_EQ(colour, (Color{0.2f, 0.4f, 0.6f, 0.75f}));
    // The change must survive the next frame. Alpha therefore has to fetch the colour anew at each
    // advance and replace just its last part; a colour kept from the start would set red back to
    // 0.2.
    colour.r = 1.0f; // someone else tints it meanwhile
    Step();
    EXPECT_EQ(colour, (Color{1.0f, 0.4f, 0.6f, 0.5f}));
    Frames(2, Quarter);
    EXPECT_EQ(colour, (Color{1.0f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TweenTarget, ValueTweensOfEveryKind) {
    Vector2 v2;
    Vector3 v3;
    Color c;
    Tween::Value(nullptr, Vector2{0, 4}, Vector2{8, 0}, 1.0f, [&](const Vector2& v) { v2 = v; });
    Tween::Value(nullptr, Vector3{0, 0, 0}, Vector3{4, 8, -4}, 1.0f, [&](const Vector3& v) { v3 = v; });
    Tween::Value(nullptr, Color::Black(), Color::White(), 1.0f, [&](const Color& v) { c = v; });
    Step();
    EXPECT_EQ(v2, (Vector2{2, 3}));
    EXPECT_EQ(v3, (Vector3{1, 2, -1}));
    // Black and white are both opaque, so alpha stays at 1 while the other parts have gone a
    // quarter of the way.
    EXPECT_EQ(c, (Color{0.25f, 0.25f, 0.25f, 1}));
}

TEST_F(TweenTarget, ToReadsAPropertyAtTheStartAndWritesItEachAdvance) {
    Vector2 anchored{2, 2};
    int reads = 0;
    Tween::To(
        Make("panel"),
        [&] {
            ++reads;
            return anchored;
        },
        [&](const Vector2& v) { anchored = v; }, Vector2{10, -6}, 1.0f)
        .SetDelay(0.25f);
    // Creating the tween must not call the getter yet; the start value is fetched once the delay
    // is over.
    EXPECT_EQ(reads, 0);
    anchored = {6, 2}; // changed before the tween starts: that is where it starts from
    Frames(3, Quarter);
    EXPECT_EQ(reads, 1);
    // Frame 1 uses up the delay and reads (6, 2). Two quarters later the value is halfway to (10,
    // -6), which is (8, -2). A start read at creation would have given (6, -2).
    EXPECT_EQ(anchored, (Vector2{8, -2}));
}

TEST_F(TweenTarget, SetFromReplacesTheReadValue) {
    Transform* t = Make("mover")->GetTransform();
    t->SetPosition({100, 100, 100});
    Tween::Move(t, {4, 4, 4}, 1.0f).SetFrom(Vector3{0, 0, 0});
    Transform* r = Make("spinner")->GetTransform();
    Tween::RotateZ(r, 360, 1.0f).SetFrom(-360.0f);
    Step();
    // A quarter of the way from 0 to 4. Starting from the transform's own 100 would give 76
    // instead.
    EXPECT_TRUE(Near(t->Position(), {1, 1, 1}));
    // From -360 to 360 a quarter is 180, so the angle is -180. From the spinner's unturned
    // rotation it would have been 90.
    EXPECT_TRUE(Same(r->Rotation(), Quaternion::Euler(0, 0, -180)));
}

TEST_F(TweenTarget, AnAuthoredCurveShapesTheWay) {
    AnimationCurve curve({Keyframe(0, 0, 0, 0), Keyframe(0.5f, 0.8f, 0, 0), Keyframe(1, 1, 0, 0)});
    Probe p;
    // The ease is set twice on purpose: the curve has to replace OutBack, not be combined with it.
    Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, p.Update()).SetEase(Ease::OutBack).SetEase(curve);
    std::vector<float> got = Sample(4, p);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(got[i], 10.0f * curve.Evaluate(0.25f * (i + 1))) << i;
    // Frame 2 is at time 0.5, right on the middle key with value 0.8, so the result is 8 whatever
    // the shape between the keys.
    EXPECT_FLOAT_EQ(got[1], 8.0f);
}

TEST_F(TweenTarget, AFloatCallbackOnAVectorTweenGetsTheEasedFraction) {
    Transform* t = Make("mover")->GetTransform();
    std::vector<float> fractions;
    Tween::Move(t, {8, 0, 0}, 1.0f).SetEase(Ease::InQuad).SetOnUpdate([&](float f) {
        fractions.push_back(f);
    });
    Frames(4, Quarter);
    // InQuad squares the time, so 0.25 becomes 0.0625 and 0.75 becomes 0.5625. The callback gets
    // this eased number, the share of the way covered, and not the elapsed share of the duration.
    EXPECT_EQ(fractions, (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1}));
    EXPECT_TRUE(Near(t->Position(), {8, 0, 0}));
}
