// What a player sees of the terrain: a slab with a hole inside one block and
// a channel across several, lit from the side so the walls read.
#include "tests/minigames/terrain/TerrainFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "tests/support/PictureTest.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

class TerrainPicture : public PictureTest {
protected:
    // The offscreen size sticks to the screen; the rule tests after this one
    // in the same process expect the default phone size back.
    void SetUp() override {
        _width = engine::Screen::Width();
        _height = engine::Screen::Height();
        PictureTest::SetUp();
    }
    void TearDown() override {
        PictureTest::TearDown();
        engine::Screen::SetResolution(_width, _height, false);
    }
    int PictureWidth() const override { return 240; }
    int PictureHeight() const override { return 320; }
    std::string GoldenDir() const override { return "tests/minigames/terrain/golden"; }

private:
    int _width = 0;
    int _height = 0;
};

TEST_F(TerrainPicture, AHoleAndAChannelShowTheirLitWalls) {
    auto* camGo = engine::GameObject::Create("Camera");
    camGo->GetTransform()->SetPosition({3.0f, 2.8f, -16.0f});
    camGo->GetTransform()->SetEulerAngles({13.0f, -11.0f, 0.0f});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->ClearFlags = engine::CameraClearFlags::SolidColor;
    cam->BackgroundColor = engine::Color(0.12f, 0.13f, 0.18f, 1.0f);
    cam->FieldOfView = 40.0f;

    auto* sunGo = engine::GameObject::Create("Sun");
    sunGo->GetTransform()->SetEulerAngles({40.0f, -35.0f, 0.0f});
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->Color = engine::Color(1.0f, 0.96f, 0.88f);
    engine::RenderSettings::Sun = sun;
    engine::RenderSettings::AmbientLight = engine::Color(0.3f, 0.3f, 0.34f);

    auto* go = engine::GameObject::Create("Terrain");
    go->GetTransform()->SetPosition({-4.0f, -6.0f, 0.0f});
    namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh;
    auto* terrain = go->AddComponent<LC::DestructibleTerrain>();
    auto material = std::make_shared<engine::Material>(engine::MaterialKind::Lit);
    material->SetColor(engine::Color(0.85f, 0.62f, 0.32f));
    terrain->material = material;
    terrain->resolutionX = 8;
    terrain->resolutionY = 10;
    terrain->simplifyEpsilonPercent = 1.0f;
    terrain->Initialize();
    // A hole wholly inside block (2, 7), and a channel across five blocks.
    terrain->ExecuteClip(PolygonClip::Circle({2.5f, 7.5f}, 0.42f, 20));
    for (int i = 0; i <= 20; ++i)
        terrain->ExecuteClip(
            PolygonClip::Circle({1.2f + 0.25f * float(i), 2.2f + 0.12f * float(i)}, 0.45f, 16));
    Frame();
    ExpectPicture("terrain_hole_and_channel");
}

} // namespace
} // namespace heist::testing
