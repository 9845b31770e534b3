#pragma once
// Small presentation pieces of the lock scenes: a touch area that draws
// nothing, the camera fit that keeps the lock whole at every phone shape
// (with room for the HUD above and the banner below), and the hint that
// leaves at the first touch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "minigames/LockPick/LockPickInputManager.h"

namespace heist::content::lockpick {

class LockPickTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

class LockPickCameraFit : public engine::Component {
public:
    // Half the play area the camera must show, in world units.
    float HalfWidth = 2.5f;
    float HalfHeight = 3.0f;
    // Share of the height kept free above (HUD) and below (banner).
    float TopBand = 0.12f;
    float BottomBand = 0.10f;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    float _aspect = 0;
    engine::Vector3 _base;
    bool _hasBase = false;
};

class LockPickHint : public engine::Component {
public:
    engine::Ref<MiniGame::LockPick_Minigame::LockPick_Scripts::LockPickInputManager> Input;
    void Start() override;

private:
    void OnTouched();
};

} // namespace heist::content::lockpick
