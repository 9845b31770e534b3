#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

Ease At(int i) {
    return static_cast<Ease>(i);
}

// The In/Out/InOut triples, in enum order after Linear.
struct Family {
    Ease In, Out, InOut;
};
std::vector<Family> Families() {
    std::vector<Family> out;
    for (int i = int(Ease::InQuad); i + 2 < int(Ease::Shake); i += 3)
        out.push_back({At(i), At(i + 1), At(i + 2)});
    return out;
}

} // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < EaseCount; ++i) {
        Ease e = At(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), e == Ease::Shake ? 0.0f : 1.0f);
        // Outside [0, 1] the ends hold; NaN reads as the start.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 2.0f), EvaluateEase(e, 1.0f));
        EXPECT_EQ(EvaluateEase(e, std::nanf("")), 0.0f);
    }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    // Out(t) = 1 - In(1 - t); InOut(t) + InOut(1 - t) = 1, so InOut(0.5) = 0.5.
    // This catches a wrong branch or a wrong constant in any half of a formula.
    for (const Family& f : Families()) {
        SCOPED_TRACE(EaseName(f.In));
        for (float t : {0.05f, 0.2f, 0.37f, 0.5f, 0.61f, 0.9f}) {
            SCOPED_TRACE(t);
            EXPECT_NEAR(EvaluateEase(f.Out, t), 1.0f - EvaluateEase(f.In, 1.0f - t), 2e-5f);
            EXPECT_NEAR(EvaluateEase(f.InOut, t) + EvaluateEase(f.InOut, 1.0f - t), 1.0f, 2e-5f);
        }
        EXPECT_NEAR(EvaluateEase(f.InOut, 0.5f), 0.5f, 2e-6f);
        // The InOut first half is the In curve squeezed into [0, 0.5]; Back and
        // Elastic take their own constants for it.
        if (f.In != Ease::InBack && f.In != Ease::InElastic) {
            EXPECT_NEAR(EvaluateEase(f.InOut, 0.2f), 0.5f * EvaluateEase(f.In, 0.4f), 2e-5f);
        }
    }
}

TEST(Ease, KnownValuesAtTheMiddle) {
    struct Row {
        Ease ease;
        float t;
        float value;
    } rows[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        // (s + 1) t^3 - s t^2 with s = 1.70158: it dips below 0 first.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::Shake, 0.25f, 1.0f},
        {Ease::Shake, 0.5f, 0.0f},
        {Ease::Shake, 0.75f, -1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(EaseName(r.ease)) + " at " + std::to_string(r.t));
        EXPECT_NEAR(EvaluateEase(r.ease, r.t), r.value, 1e-6f);
    }
}

TEST(Ease, BackAndElasticOvershootButBounceStaysInside) {
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
    for (float t = 0.0f; t <= 1.0f; t += 1.0f / 64.0f) {
        EXPECT_GE(EvaluateEase(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(EvaluateEase(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
}

TEST(Ease, NamesCoverTheEnum) {
    EXPECT_STREQ(EaseName(Ease::Linear), "Linear");
    EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
    EXPECT_STREQ(EaseName(Ease::Shake), "Shake");
    EXPECT_STREQ(EaseName(static_cast<Ease>(200)), "?");
}
