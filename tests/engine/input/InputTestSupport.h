/*
 * Starts each test with the static input state cleared and offers two routes for putting touches
 * in. Touch hands a touch straight to Input, while Mouse and Finger build an SDL event and go
 * through HandleSdlEvent, as real window input would. Tests call one of these, run a frame and
 * then read Input::Touches.
 */
#pragma once
// A clean engine with input installed, and helpers to drive touches.
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace heist::testing {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Input::Install();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
    }
    static void Touch(int id, engine::TouchPhase phase, float x, float y) {
        engine::Input::InjectTouch(id, phase, engine::Vector2(x, y));
    }
    // Window points have their origin at the top left; these tests use a 720x1280 screen.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type is filled in. The
        // motion mask marks the left button as held, which makes the motion a drag.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        engine::Input::HandleSdlEvent(e);
    }
    // nx and ny are fractions of the window: 0.5, 0.5 is the point 360, 640.
    static void Finger(Uint32 type, SDL_FingerID finger, float nx, float ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        engine::Input::HandleSdlEvent(e);
    }
    // Keeps the list order, so a comparison checks order as well as membership.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (auto& t : engine::Input::Touches())
            ids.push_back(t.FingerId);
        return ids;
    }
};

} // namespace heist::testing
