// DrawEscape on every phone shape: the camera keeps both side walls and the
// door of any room the level checker allows in view, the drawn line stays
// under the finger whatever the screen size, and the hint band goes once
// the first stroke starts.
#include "content/minigames/DrawEscape/DrawEscapeLevelData.h"
#include "engine/render/Screen.h"
#include "minigames/DrawEscape/DrawEscapeCameraFit.h"
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"

#include <string>
#include <vector>

namespace heist::testing {
namespace {

constexpr const char* FitSceneName = "DrawEscapeFit";

// One room of the given size, its door at the side `doorX` says.
DEC::LevelPlan OneRoom(engine::Vector2 size, float doorX) {
    DEC::StagePlan stage;
    stage.Size = size;
    stage.ThiefStart = engine::Vector2(0, -size.y * 0.5f + 1.0f);
    stage.DoorX = doorX;
    DEC::LevelPlan plan;
    plan.Name = "Fit";
    plan.Stages = {stage};
    return plan;
}

class DrawEscapeScreenFit : public DrawEscapeFixture {
public:
    void TearDown() override {
        engine::Screen::SetResolution(720, 1280, false);
        DrawEscapeFixture::TearDown();
    }
    // The minigame with one room of this plan, on a screen of this size.
    void StartRoom(const DEC::LevelPlan& plan, int width, int height) {
        engine::Screen::SetResolution(width, height, false);
        engine::Template t = DEC::MakeMiniGameTemplate({plan});
        engine::SceneManager::RegisterScene(FitSceneName, [t] {
            engine::GameObject* sun = engine::GameObject::Create("Sun");
            engine::RenderSettings::Sun = sun->AddComponent<engine::Light>();
            engine::Ref<engine::GameObject> root = engine::Instantiate(t);
            auto* game = root ? root->GetComponent<DE::DrawEscapeMinigameManager>() : nullptr;
            if (!game) return;
            auto* manipulator = engine::GameObject::Create("Manipulator")
                                    ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
        });
        engine::SceneManager::LoadSceneNow(FitSceneName);
        ASSERT_NE(Game(), nullptr);
        Frame();
    }
    // The eight corners of a wall piece (an unrotated box under the room), on the screen (0..1).
    std::vector<engine::Vector3> CornersInView(const std::string& name) const {
        std::vector<engine::Vector3> out;
        engine::GameObject* wall = Room(0)->Find(name);
        if (!wall) return out;
        engine::Transform* t = wall->GetTransform();
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    out.push_back(
                        Camera()->WorldToViewportPoint(t->TransformPoint(engine::Vector3(x, y, z))));
        return out;
    }
};

struct Aspect {
    const char* Name;
    int Width, Height;
};
struct RoomCase {
    const char* Name;
    engine::Vector2 Size;
    float DoorX;
};

TEST_F(DrawEscapeScreenFit, BothSideWallsAndTheDoorShowOnEveryPhoneShape) {
    const Aspect aspects[] = {{"3:4", 480, 640},   {"2:3", 480, 720},    {"9:16", 720, 1280},
                              {"9:18", 720, 1440}, {"9:19.5", 360, 780}, {"9:19.5 large", 1080, 2340}};
    // The door as far to a side as the checker lets it go.
    const float widest = DEC::MaxRoomWidth * 0.5f - DEC::DoorWidth * 0.5f - 0.3f;
    const RoomCase rooms[] = {
        {"largest", {DEC::MaxRoomWidth, DEC::MaxRoomDepth}, widest},
        {"largest, door left", {DEC::MaxRoomWidth, DEC::MaxRoomDepth}, -widest},
        {"smallest", {DEC::MinRoomWidth, DEC::MinRoomDepth}, 0.0f},
        {"wide and shallow", {DEC::MaxRoomWidth, DEC::MinRoomDepth}, 0.0f},
        {"narrow and deep", {DEC::MinRoomWidth, DEC::MaxRoomDepth}, 0.0f},
    };
    for (const Aspect& a : aspects)
        for (const RoomCase& r : rooms) {
            SCOPED_TRACE(std::string(a.Name) + ", " + r.Name);
            TearDown();
            SetUp();
            StartRoom(OneRoom(r.Size, r.DoorX), a.Width, a.Height);
            for (const char* wall : {"WallWest", "WallEast", "WallNorthL", "WallNorthR"}) {
                auto corners = CornersInView(wall);
                ASSERT_EQ(corners.size(), 8u) << wall;
                for (const engine::Vector3& v : corners) {
                    EXPECT_GE(v.x, 0.0f) << wall;
                    EXPECT_LE(v.x, 1.0f) << wall;
                    EXPECT_GE(v.y, 0.0f) << wall;
                    EXPECT_LE(v.y, 1.0f) << wall;
                }
            }
        }
}

TEST(DrawEscapeCameraFit, TheViewWidensOnlyWhenTheScreenIsTooNarrow) {
    using Fit = DE::DrawEscapeCameraFit;
    EXPECT_FLOAT_EQ(Fit::OrthographicSizeFor(0.75f, 5.2f, 8.4f), 8.4f);
    EXPECT_FLOAT_EQ(Fit::OrthographicSizeFor(9.0f / 19.5f, 5.2f, 8.4f), 5.2f * 19.5f / 9.0f);
    EXPECT_FLOAT_EQ(Fit::OrthographicSizeFor(0.0f, 5.2f, 8.4f), 8.4f); // no screen yet
}

// The drawer's travel on the screen against the finger's, at two screen sizes.
TEST_F(DrawEscapeScreenFit, TheLineStaysUnderTheFingerAtAnyScreenSize) {
    const Aspect screens[] = {{"small", 360, 640}, {"large tall", 1080, 2340}};
    for (const Aspect& screen : screens) {
        SCOPED_TRACE(screen.Name);
        TearDown();
        SetUp();
        StartRoom(OneRoom({8, 11}, 0), screen.Width, screen.Height);
        Press();
        ASSERT_TRUE(Drawer()->_isDrawing);
        engine::Vector3 start = Camera()->WorldToScreenPoint(Drawer()->GetTransform()->Position());
        engine::Vector2 fingerStart = _finger;
        // Up and to the right, a few pixels a frame, as a finger moves.
        const engine::Vector2 step(0.03f * float(screen.Width) / 10.0f, 0.04f * float(screen.Height) / 10.0f);
        for (int i = 0; i < 10; ++i) {
            _finger = _finger + step;
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
            Frame();
        }
        engine::Vector3 end = Camera()->WorldToScreenPoint(Drawer()->GetTransform()->Position());
        engine::Vector2 finger = _finger - fingerStart;
        engine::Vector2 line(end.x - start.x, end.y - start.y);
        // The smoothing trails by a share of the last movement only.
        EXPECT_NEAR(line.x, finger.x, 0.1f * step.x + 0.5f);
        EXPECT_NEAR(line.y, finger.y, 0.1f * step.y + 0.5f);
        Lift();
    }
}

TEST_F(DrawEscapeScreenFit, TheHintBandGoesAtTheFirstStrokeAndStaysGone) {
    Start(0);
    ASSERT_NE(Game()->_hintBand.Get(), nullptr);
    EXPECT_TRUE(Game()->IsHintBandShown());
    Press();
    EXPECT_FALSE(Game()->IsHintBandShown());
    DragTo(0, 0, -2);
    Lift();
    // The drawing is thrown away or walked; either way the band stays hidden.
    Seconds(3.0);
    Press();
    Lift();
    Seconds(1.0);
    EXPECT_FALSE(Game()->IsHintBandShown());
}

TEST_F(DrawEscapeScreenFit, ARestartOfTheSameLevelKeepsTheBandHiddenANewLevelShowsIt) {
    Start(0);
    Press();
    Lift();
    ASSERT_FALSE(Game()->IsHintBandShown());
    // A restart builds the minigame again for the same level.
    auto replay = [this](bool restarted) {
        engine::Ref<engine::GameObject> root =
            engine::Instantiate(engine::Template::Find(DEC::MiniGameTemplateName));
        auto* game = root->GetComponent<DE::DrawEscapeMinigameManager>();
        game->ActivateMiniGame(0, restarted);
        bool shown = game->IsHintBandShown();
        game->DeActivateMiniGame();
        engine::Object::Destroy(root.Get());
        Frame();
        return shown;
    };
    EXPECT_FALSE(replay(true));
    EXPECT_TRUE(replay(false));
}

} // namespace
} // namespace heist::testing
