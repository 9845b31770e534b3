// The plain drag input: the tracked finger's press, moves and release reach
// its events; another finger does nothing.
#include "minigames/LitterBox/LitterBoxInputManager.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace heist::testing {
namespace {

using MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager;

// Draws nothing, but gives the area a graphic that touches can land on.
class WholeScreen : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

class LitterBoxInput : public ::testing::Test {
public:
    static constexpr double Dt = 1.0 / 64.0;
    // Runs more than once in a test: gtest calls it first, then the test calls it again on each
    // turn, so it has to rebuild from any state. The modules go in after the resets.
    void SetUp() override {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

    LitterBoxInputManager* Build(bool multiTouch) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* area = engine::GameObject::Create("Area", canvas);
        area->AddComponent<engine::RectTransform>()->SetFill();
        area->AddComponent<WholeScreen>();
        auto* input = area->AddComponent<LitterBoxInputManager>();
        // Set before the first frame below, because the component takes the switch over when it
        // activates.
        input->_multiTouchSupport = multiTouch;
        input->OnSelected.Attach([this] { Heard.push_back("select"); });
        // The delta is written in whole pixels: a move from cx - 100 to cx - 160 that also rises
        // by 30 reads "drag -60,30".
        input->OnDrag.Attach([this](const engine::PointerEventData& d) {
            Heard.push_back("drag " + std::to_string(int(d.Delta.x)) + "," + std::to_string(int(d.Delta.y)));
        });
        input->OnReleased.Attach([this] { Heard.push_back("release"); });
        engine::Engine::Step(Dt);
        return input;
    }
    // One frame per injected phase, so a press, a move and a lift do not fall into the same step.
    static void Touch(int id, engine::TouchPhase phase, float x, float y) {
        engine::Input::InjectTouch(id, phase, {x, y});
        engine::Engine::Step(Dt);
    }

    std::vector<std::string> Heard;
};

// Finger 1 goes down, moves and lifts while finger 0 is held, so mixing the two up would show as a
// second select, an extra release or finger 1's own delta. Both settings of the switch must give
// the same result.
TEST_F(LitterBoxInput, RelaysTheTrackedFingersSelectDragAndRelease) {
    for (bool multiTouch : {false, true}) {
        SCOPED_TRACE(multiTouch ? "multi-touch" : "single touch");
        SetUp();
        // Both turns share one fixture object, and SetUp does not empty this list.
        Heard.clear();
        auto* input = Build(multiTouch);
        float cx = float(engine::Screen::Width()) * 0.5f, cy = float(engine::Screen::Height()) * 0.5f;
        Touch(0, engine::TouchPhase::Began, cx, cy);
        Touch(0, engine::TouchPhase::Moved, cx + 40, cy);
        Touch(1, engine::TouchPhase::Began, cx - 100, cy);
        Touch(1, engine::TouchPhase::Moved, cx - 160, cy + 30);
        Touch(0, engine::TouchPhase::Moved, cx + 40, cy + 25);
        Touch(1, engine::TouchPhase::Ended, cx - 160, cy + 30);
        Touch(0, engine::TouchPhase::Ended, cx + 40, cy + 25);
        EXPECT_EQ(input->MultiTouchSupport, multiTouch) << "the scene's switch, applied at activation";
        // Guards front and back, which are undefined on an empty vector. On failure the test
        // returns before its own TearDown call, and gtest's call still runs.
        ASSERT_GE(Heard.size(), 3u);
        EXPECT_EQ(Heard.front(), "select");
        EXPECT_EQ(Heard.back(), "release");
        int drags = 0;
        for (auto& h : Heard) {
            EXPECT_NE(h, "drag -60,30") << "another finger's move is not relayed";
            // rfind from position 0 can match at the start alone, so this adds 1 for an entry that
            // begins with "drag".
            drags += h.rfind("drag", 0) == 0;
        }
        EXPECT_GE(drags, 1);
        EXPECT_EQ(std::count(Heard.begin(), Heard.end(), "select"), 1) << "one press, the tracked finger's";
        EXPECT_EQ(std::count(Heard.begin(), Heard.end(), "release"), 1);
        TearDown();
    }
}

} // namespace
} // namespace heist::testing
