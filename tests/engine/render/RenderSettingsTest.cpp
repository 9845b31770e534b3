// Render settings: fog, ambient refresh, lights and quality, as the null
// back end records them.
#include "engine/render/Cubemap.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace heist::testing {
namespace {

using RenderSettingsTest = NullRenderTest;

// The factor is the share of the object's own colour that is left: 1 is no fog, 0 is fog alone.
TEST_F(RenderSettingsTest, FogFactorFollowsEachMode) {
    // Linear fog is (30 - depth) / 20, held between 0 and 1. Depth 20 gives 0.5 and 25 gives 0.25,
    // while 5 would give 1.25 and 40 would give -0.5, so these two show the clamping.
    RenderSettings::FogStartDistance = 10;
    RenderSettings::FogEndDistance = 30;
    // Depth 20 times 0.05 is 1, where both exponential modes give exp(-1). At depth 40 the product
    // is 2, which the squared mode turns into exp(-4).
    RenderSettings::FogDensity = 0.05f;
    struct Case {
        bool On;
        FogMode Mode;
        float Depth;
        float Expected;
    } cases[] = {
        {false, FogMode::Linear, 100, 1.0f},
        {true, FogMode::Linear, 5, 1.0f},
        {true, FogMode::Linear, 20, 0.5f},
        {true, FogMode::Linear, 25, 0.25f},
        {true, FogMode::Linear, 40, 0.0f},
        {true, FogMode::Exponential, 20, std::exp(-1.0f)},
        {true, FogMode::Exponential, 0, 1.0f},
        {true, FogMode::ExponentialSquared, 20, std::exp(-1.0f)},
        {true, FogMode::ExponentialSquared, 40, std::exp(-4.0f)},
    };
    for (auto& c : cases) {
        // With fog off the factor is 1 even at depth 100, far past the end distance.
        RenderSettings::Fog = c.On;
        RenderSettings::FogMode = c.Mode;
        EXPECT_NEAR(RenderSettings::FogFactor(c.Depth), c.Expected, 1e-5f)
            << "mode " << int(c.Mode) << " at " << c.Depth;
    }
}

TEST_F(RenderSettingsTest, RefreshUsesTheSkyInSkyboxModeAndAmbientLightInFlatMode) {
    auto sky = MakeGradientSky(Color(0, 0, 1), Color(1, 1, 1), Color(0, 0, 0));
    RenderSettings::Skybox = sky;
    RenderSettings::AmbientLight = Color(0.3f, 0.1f, 0.1f);
    RenderSettings::AmbientMode = AmbientMode::Skybox;
    RenderSettings::RefreshEnvironmentLighting();
    Color skyAmbient = RenderSettings::AmbientTerm();
    // Exponent 1: each hemisphere is half pole colour, half horizon.
    EXPECT_NEAR(skyAmbient.r, 0.5f, 1e-4f);
    // The two hemispheres are then averaged. Blue is (1 + 1) / 2 = 1 above and (0 + 1) / 2 = 0.5
    // below, which makes 0.75. Red is 0.5 in both.
    EXPECT_NEAR(skyAmbient.b, 0.75f, 1e-4f);

    // The top turns from blue to red, which changes the sky material but not the ambient already
    // worked out from it.
    sky->SetColor("_TopColor", Color(1, 0, 0));
    EXPECT_EQ(RenderSettings::AmbientTerm(), skyAmbient) << "the sky ambient holds until the next refresh";
    RenderSettings::RefreshEnvironmentLighting();
    // Red is now (1 + 1) / 2 = 1 above and still 0.5 below, so 0.75.
    EXPECT_NEAR(RenderSettings::AmbientTerm().r, 0.75f, 1e-4f);

    // Flat mode needs no refresh: AmbientTerm reads AmbientLight directly, before and after the
    // change below.
    RenderSettings::AmbientMode = AmbientMode::Flat;
    EXPECT_EQ(RenderSettings::AmbientTerm(), Color(0.3f, 0.1f, 0.1f));
    RenderSettings::AmbientLight = Color(0.6f, 0.6f, 0.6f);
    EXPECT_EQ(RenderSettings::AmbientTerm(), Color(0.6f, 0.6f, 0.6f)) << "flat ambient follows at once";

    auto cube = std::make_shared<Cubemap>(1, Color32(255, 0, 0, 255));
    // The gradient colours are still set on the material, so this also shows that a cubemap takes
    // precedence over them.
    sky->SetTexture("_Tex", cube);
    RenderSettings::AmbientMode = AmbientMode::Skybox;
    RenderSettings::RefreshEnvironmentLighting();
    EXPECT_EQ(RenderSettings::AmbientTerm(), Color(1, 0, 0)) << "a cubemap sky averages its texels";
    // The mode is still Skybox here, so the result comes from the fallback and not from flat mode.
    RenderSettings::Skybox.reset();
    RenderSettings::RefreshEnvironmentLighting();
    EXPECT_EQ(RenderSettings::AmbientTerm(), Color(0.6f, 0.6f, 0.6f)) << "no sky: the ambient light";
}

TEST_F(RenderSettingsTest, EachRenderRecordsTheSettingsInForce) {
    MakeCamera("Cam", {0, 0, -5});
    Light* sun = MakeSun("Sun", {50, 0, 0}, Color::White());
    RenderSettings::Fog = true;
    RenderSettings::FogMode = FogMode::Linear;
    RenderSettings::FogColor = Color::Red();
    RenderSettings::FogStartDistance = 2;
    RenderSettings::FogEndDistance = 9;
    RenderSettings::AmbientLight = Color(0.1f, 0.2f, 0.3f);
    QualitySettings::SetShadowDistance(25);
    Frame();
    // Records holds the renders of the latest frame, so index 0 is this scene's one camera. The
    // reference is read only before the next Frame, which replaces the records.
    const auto& s = Renderer::Records().at(0).Settings;
    EXPECT_TRUE(s.Fog);
    EXPECT_EQ(s.FogMode, FogMode::Linear);
    EXPECT_EQ(s.FogColor, Color::Red());
    EXPECT_EQ(s.FogStartDistance, 2);
    EXPECT_EQ(s.FogEndDistance, 9);
    EXPECT_EQ(s.AmbientTerm, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(s.SunId, sun->InstanceId());
    EXPECT_EQ(s.ShadowDistance, 25);

    RenderSettings::Fog = false;
    // The light itself stays active in the scene. Only its role as sun is dropped, which the
    // record shows as id 0.
    RenderSettings::Sun.Reset();
    Frame();
    EXPECT_FALSE(Renderer::Records().at(0).Settings.Fog) << "a change takes effect at the next render";
    EXPECT_EQ(Renderer::Records().at(0).Settings.SunId, 0u);
}

// L1 is disabled and L2 is a point light, which leaves L0, L3, L4, the sun and Extra: five
// candidates for four places. The sun goes first although it was made after the L lights, the rest
// follow in order of creation, and Extra is the one cut.
TEST_F(RenderSettingsTest, UpToFourDirectionalLightsLightTheSceneTheSunFirst) {
    MakeCamera("Cam", {0, 0, -5});
    std::vector<Light*> lights;
    for (int i = 0; i < 5; ++i)
        lights.push_back(MakeSun("L" + std::to_string(i), {}, Color::White(), 1, false));
    lights[1]->SetEnabled(false);
    lights[2]->Type = LightType::Point;
    Light* sun = MakeSun("Sun", {}, Color::White());
    Light* extra = MakeSun("Extra", {}, Color::White(), 1, false);
    Frame();
    std::vector<uint64_t> expected{sun->InstanceId(), lights[0]->InstanceId(), lights[3]->InstanceId(),
                                   lights[4]->InstanceId()};
    EXPECT_EQ(Renderer::Records().at(0).Lights, expected);
    (void)extra;
    // RenderSettings::Sun still points at this light, so being the sun does not save it from being
    // left out when inactive.
    sun->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(Renderer::Records().at(0).Lights.front(), lights[0]->InstanceId())
        << "an inactive sun lights nothing";
}

TEST_F(RenderSettingsTest, QualityLevelZeroTurnsShadowsOff) {
    MakeCamera("Cam", {0, 0, -5});
    Light* sun = MakeSun("Sun", {50, 0, 0}, Color::White());
    // Shadows need a light that casts them as well as the quality settings, so the light is given
    // hard ones before the first frame.
    sun->Shadows = LightShadows::Hard;
    Frame();
    EXPECT_TRUE(Renderer::Records().at(0).Settings.Shadows);
    EXPECT_EQ(QualitySettings::ShadowResolution(), 1024);
    QualitySettings::SetQualityLevel(0);
    Frame();
    EXPECT_FALSE(Renderer::Records().at(0).Settings.Shadows);
    EXPECT_EQ(Renderer::Records().at(0).Settings.QualityLevel, 0);
    // The level was 0 before these two calls, one above the range and one below it, and is still 0
    // after them.
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "out-of-range levels are refused";
    // Leaving level zero first makes the shadow distance the thing under test, not the level.
    QualitySettings::SetQualityLevel(1);
    QualitySettings::SetShadowDistance(0);
    Frame();
    EXPECT_FALSE(Renderer::Records().at(0).Settings.Shadows) << "no shadow distance, no shadows";
}

} // namespace
} // namespace heist::testing
