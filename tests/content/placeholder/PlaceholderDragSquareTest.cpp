// The placeholder card's drag square: it follows the finger that holds it,
// hands over to a second finger as the input base specifies, and leaves the
// card's tap-to-win and hold-to-fail alone.
#include "content/placeholder/PlaceholderDragSquare.h"
#include "content/MiniGameContent.h"
#include "content/MiniGameScene.h"
#include "content/placeholder/PlaceholderMiniGame.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "tests/support/GameHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using heist::content::PlaceholderDragSquare;
using heist::content::PlaceholderMiniGame;
using heist::testing::GameHarness;

namespace {

// Plays the placeholder card with injected touches and checks where its drag square ends up, which
// finger holds it and whether the card has finished. SetUp prepares a run, loads the scene and
// lets Find fetch the card and its square; the helpers then send one touch per frame and measure
// the square's centre. Ends collects the result of each level in order. The pointers belong to one
// card, so Find has to be called again once a level has ended.
class PlaceholderDragSquareTest : public ::testing::Test {
protected:
    GameHarness H;
    PlaceholderMiniGame* Game = nullptr;
    PlaceholderDragSquare* Piece = nullptr;
    std::vector<bool> Ends;

    void SetUp() override {
        // The kind's card, whatever content it has.
        heist::content::TakeMiniGameContent(Managers::MiniGameTypes::CollectDiamonds);
        heist::content::MiniGameRun run;
        run.Kind = Managers::MiniGameTypes::CollectDiamonds;
        run.Levels = {0};
        run.OnLevelEnd = [this](int, bool won) { Ends.push_back(won); };
        // The run is handed over before the scene loads, so that the card is built with this kind
        // and this end callback.
        heist::content::PrepareMiniGameRun(run);
        engine::SceneManager::LoadSceneNow(heist::content::MiniGameSceneName);
        H.Frames(2);
        Find();
    }
    // Both pointers are cleared first, so a failed search leaves null and not the previous card's
    // address. Piece is set only when Game was found, so the one ASSERT covers both.
    void Find() {
        Game = nullptr;
        Piece = nullptr;
        Game = engine::Scene::FindObjectOfType<PlaceholderMiniGame>();
        if (Game) Piece = Game->GetGameObject()->GetComponentInChildren<PlaceholderDragSquare>();
        ASSERT_NE(Piece, nullptr);
    }
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 200) and
    // (180, 280) give (140, 240).
    engine::Vector2 PieceCentre() const {
        auto corners = static_cast<engine::RectTransform*>(Piece->GetTransform())->GetWorldCorners();
        return engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    // Steps a frame after each touch, so the game handles every phase on its own before the next
    // arrives.
    void Touch(int id, engine::TouchPhase phase, engine::Vector2 p) {
        engine::Input::InjectTouch(id, phase, p);
        H.Frame();
    }
    static void ExpectNear(engine::Vector2 a, engine::Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }
};

TEST_F(PlaceholderDragSquareTest, TheSquareFollowsTheFingerFromWhereItWasGrabbed) {
    engine::Vector2 start = PieceCentre();
    // Grabbing off centre tells following from snapping. After a travel of (120, 200) the centre
    // must be at start + (120, 200); a square that jumped under the finger would be at start +
    // (140, 190).
    engine::Vector2 grab = start + engine::Vector2(20, -10);
    Touch(0, engine::TouchPhase::Began, grab);
    EXPECT_EQ(Piece->HeldBy(), 0);
    Touch(0, engine::TouchPhase::Moved, grab + engine::Vector2(120, 200));
    ExpectNear(PieceCentre(), start + engine::Vector2(120, 200));
    Touch(0, engine::TouchPhase::Moved, grab + engine::Vector2(-60, 240));
    Touch(0, engine::TouchPhase::Ended, grab + engine::Vector2(-60, 240));
    ExpectNear(PieceCentre(), start + engine::Vector2(-60, 240));
    EXPECT_EQ(Piece->HeldBy(), -1);
    // Leaves time after the release for a late tap or long press to show itself.
    H.Seconds(1.0);
    EXPECT_FALSE(Game->IsFinished());
    EXPECT_FALSE(Game->HasFailed()); // held, but on the square: not a long press on the card
    EXPECT_TRUE(Ends.empty());
}

TEST_F(PlaceholderDragSquareTest, ASecondFingerTakesTheSquareOverWhenTheFirstLifts) {
    engine::Vector2 start = PieceCentre();
    Touch(0, engine::TouchPhase::Began, start);
    Touch(1, engine::TouchPhase::Began, start + engine::Vector2(30, 30));
    Touch(1, engine::TouchPhase::Moved, start + engine::Vector2(40, 30)); // the other finger: no move
    ExpectNear(PieceCentre(), start);
    Touch(0, engine::TouchPhase::Moved, start + engine::Vector2(0, 100));
    ExpectNear(PieceCentre(), start + engine::Vector2(0, 100));

    Touch(0, engine::TouchPhase::Ended, start + engine::Vector2(0, 100));
    EXPECT_EQ(Piece->HeldBy(), 1);
    EXPECT_EQ(Piece->HandOvers(), 1);
    ExpectNear(PieceCentre(), start + engine::Vector2(0, 100)); // stays where it is
    // Finger 1 was last at (40, 30), so its travel is (100, 0). Added to the square's resting
    // place (0, 100) that gives (100, 100), which shows the grab offset is taken afresh at the
    // hand-over.
    Touch(1, engine::TouchPhase::Moved, start + engine::Vector2(140, 30));
    ExpectNear(PieceCentre(), start + engine::Vector2(100, 100));
    Touch(1, engine::TouchPhase::Ended, start + engine::Vector2(140, 30));
    EXPECT_EQ(Piece->HeldBy(), -1);
    EXPECT_FALSE(Game->IsFinished());
}

TEST_F(PlaceholderDragSquareTest, ATapOnTheCardStillWinsAndAHoldStillFails) {
    H.Tap();
    H.Frames(2);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_TRUE(Ends[0]);

    H.Frames(2);
    // The card that was just won is replaced, so the pointers are fetched again before the second
    // half.
    Find();
    H.TouchDown();
    // Holds 0.1 s beyond the threshold, so the long press is surely reached before the finger
    // lifts.
    H.Seconds(PlaceholderMiniGame::LongPressSeconds + 0.1);
    H.TouchUp();
    H.Frames(2);
    ASSERT_EQ(Ends.size(), 2u);
    EXPECT_FALSE(Ends[1]);
}

// The desktop's emulation, through the window's own events: Ctrl and the
// mouse press two fingers; letting the button go with Ctrl held lifts the
// first finger alone, and the mirrored one takes the square over.
TEST_F(PlaceholderDragSquareTest, TheWindowsTwoFingerEmulationHandsTheSquareOver) {
    // SDL counts y downwards from the top of the window and the engine upwards from the bottom. In
    // a window 800 high, screen y 300 becomes 500.
    auto windowPoint = [](engine::Vector2 screen) {
        return engine::Vector2(screen.x, float(engine::Screen::Height()) - screen.y);
    };
    // Motion and button events keep their position in different members of the SDL_Event union, so
    // each type fills its own. The motion also carries the left button's mask, which marks it as a
    // drag.
    auto mouse = [&](Uint32 type, engine::Vector2 screen) {
        engine::Vector2 w = windowPoint(screen);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(w.x);
            e.motion.y = int(w.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(w.x);
            e.button.y = int(w.y);
        }
        engine::Input::HandleSdlEvent(e);
        H.Frame();
    };
    engine::Vector2 start = PieceCentre();
    // SDL mouse positions are whole numbers and int() cuts the fraction off. A start at 180.5
    // would lose half a pixel, far more than the 0.01 that ExpectNear allows.
    start = engine::Vector2(std::round(start.x), std::round(start.y));
    // No key press event is sent for Ctrl, so the modifier state has to be set before the button
    // goes down.
    SDL_SetModState(KMOD_LCTRL);
    mouse(SDL_MOUSEBUTTONDOWN, start);
    mouse(SDL_MOUSEMOTION, start + engine::Vector2(30, 20)); // the mirror goes to -30, -20
    EXPECT_EQ(Piece->HeldBy(), 0);
    ExpectNear(PieceCentre(), start + engine::Vector2(30, 20));
    mouse(SDL_MOUSEBUTTONUP, start + engine::Vector2(30, 20));
    EXPECT_EQ(Piece->HeldBy(), 1);
    EXPECT_EQ(Piece->HandOvers(), 1);
    SDL_SetModState(KMOD_NONE);
    // The mirrored finger outlives the mouse button and is lifted by the Ctrl key's release, after
    // which nobody holds the square.
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_LCTRL;
    engine::Input::HandleSdlEvent(up);
    H.Frames(2);
    EXPECT_EQ(Piece->HeldBy(), -1);
    ExpectNear(PieceCentre(), start + engine::Vector2(30, 20));
    EXPECT_FALSE(Game->IsFinished());
}

} // namespace
