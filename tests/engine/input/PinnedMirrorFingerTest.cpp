// The desktop's two-finger emulation: releasing the mouse button with Ctrl
// still held lifts only the mouse finger; the mirrored finger stays down
// where it was until Ctrl is released, so a hand-over can be tried by hand.
#include "tests/engine/input/InputTestSupport.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class PinnedMirrorFinger : public heist::testing::InputTest {
protected:
    static void CtrlUp() {
        SDL_SetModState(KMOD_NONE);
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_LCTRL;
        Input::HandleSdlEvent(e);
    }
};

TEST_F(PinnedMirrorFinger, TheMouseLiftsAloneAndTheMirrorLiftsWithCtrl) {
    SDL_SetModState(KMOD_LCTRL);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 640);
    Frame();
    Mouse(SDL_MOUSEMOTION, 340, 600);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 340, 600); // Ctrl still held
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_NE(Input::GetTouch(1).Phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Ids(), (std::vector<int>{1}));
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(260, 600));

    // A new press is finger 0 again; the pinned finger does not follow it.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    Mouse(SDL_MOUSEMOTION, 150, 100);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(260, 600));

    CtrlUp();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(260, 600));
    Mouse(SDL_MOUSEBUTTONUP, 150, 100);
    Frame();
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(PinnedMirrorFinger, ReleasingCtrlBeforeTheButtonLiftsBothWithTheButton) {
    SDL_SetModState(KMOD_LCTRL);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 640);
    Frame();
    CtrlUp();
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    Mouse(SDL_MOUSEBUTTONUP, 300, 640);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Ended);
}

} // namespace
