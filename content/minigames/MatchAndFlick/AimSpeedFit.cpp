/*
 * Recomputes the aim's speed on waking and in each LateUpdate, so a changed field of view or
 * screen height is followed.
 */
#include "content/minigames/MatchAndFlick/AimSpeedFit.h"

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "minigames/MatchAndFlick/PlayerController.h"

#include <cmath>

namespace heist::content::matchandflick {

void AimSpeedFit::Apply() {
    auto* camera = View.Get();
    auto* player = Player.Get();
    int height = engine::Screen::Height();
    if (!camera || !player || height <= 0) return;
    float planeHeight = 2.0f * Distance * std::tan(camera->FieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // At a field of view of 60 degrees and 11.5 units the view is about 13.3 high; on 1000 pixels
    // that gives a speed of about 0.96.
    player->_smoothSpeed = Gain * planeHeight / float(height) / NominalFrameSeconds;
}

} // namespace heist::content::matchandflick
