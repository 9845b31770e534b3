#pragma once
// Keeps a room in view on any phone shape: on the orthographic camera it
// sits on, it sets the view's half height so that FrameHalfWidth fits across
// the screen at its aspect, and never below FrameHalfHeight (what the room
// needs from top to bottom). Checked every frame; the size only changes
// when the aspect does.
#include "engine/core/Component.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapeCameraFit : public engine::Component {
public:
    // World units from the view's centre line to each side that must show.
    float FrameHalfWidth = 5.2f;
    // The least half height of the view.
    float FrameHalfHeight = 8.4f;

    static float OrthographicSizeFor(float aspect, float halfWidth, float halfHeight);
    // Fits the camera to its current aspect now.
    void Apply();

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    float _fittedAspect = 0.0f;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
