/*
 * Gives UI tests a fixture that starts the engine with a null renderer and offers builders for
 * small scenes. A test makes a canvas, hangs rects or images below it, injects touches and runs
 * frames to have them handled. Positions are pixels from the lower-left corner as long as the
 * canvas is not scaled. A fixture that derives from this one has to call its SetUp before adding
 * modules of its own.
 */
#pragma once
// A clean engine with the null renderer at 720x1280, input and the UI
// installed, and builders for canvases and graphics.
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Render::Install();
        // The renderer must be up before the UI is installed. A failed ASSERT leaves only this
        // function, so a derived SetUp would still carry on.
        ASSERT_TRUE(engine::Renderer::Initialize(engine::RenderBackend::Null, 720, 1280).Ok);
        engine::ui::UISystem::Install();
    }
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        EngineTest::TearDown();
    }

    static engine::ui::Canvas*
    MakeCanvas(const std::string& name, int sortingOrder = 0,
               engine::ui::RenderMode mode = engine::ui::RenderMode::ScreenSpaceOverlay,
               engine::Camera* camera = nullptr) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::ui::Canvas>();
        c->RenderMode = mode;
        c->SortingOrder = sortingOrder;
        c->WorldCamera = camera;
        // Lays out the canvas at once, so children can be placed and read before a first frame has
        // run.
        c->UpdateRootLayout();
        return c;
    }
    // A child rect: anchors at the parent's lower-left corner, pivot at its own lower-left.
    static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                           engine::Rect r) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // (0, 0) the anchored position is the lower-left corner.
        rt->SetSizeDelta(r.Size());
        rt->SetAnchoredPosition(r.Position());
        return rt;
    }
    static engine::ui::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Rect r) {
        return MakeRect(name, parent, r)->GetGameObject()->AddComponent<engine::ui::Image>();
    }
    static engine::GameObject* Go(engine::Component* c) { return c->GetGameObject(); }
    static void Tap(int id, float x, float y) {
        // Press and release get a frame each, so they are handled as two separate steps.
        engine::Input::InjectTouch(id, engine::TouchPhase::Began, {x, y});
        Frame();
        engine::Input::InjectTouch(id, engine::TouchPhase::Ended, {x, y});
        Frame();
    }
};

} // namespace heist::testing
