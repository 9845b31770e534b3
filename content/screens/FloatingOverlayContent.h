#pragma once
// The 3D overlays over the level: the overlay camera (drawn over the
// minigame's cameras and canvases through OverlayCameraView) with the overlays parent ten units in
// front of it, the key bubble, the primary and secondary money bubbles and
// the three key slots with their moving key. The rig stands far above any
// minigame world and on a layer of its own, so neither sees the other.
#include "engine/core/GameObject.h"

namespace UI::Overlays {
class Floating3DItemOverlayUIsHandler;
}

namespace heist::content::screens {

inline constexpr const char* OverlayLayerName = "Overlay3D";
// The overlay camera's depth: above every minigame and transition camera.
inline constexpr float OverlayCameraDepth = 50.0f;
// Distance from the overlay camera to the overlays parent.
inline constexpr float OverlayDepth = 10.0f;

// The layer the rig is on (claimed by name the first time).
int OverlayLayer();

UI::Overlays::Floating3DItemOverlayUIsHandler* BuildFloatingOverlays();

} // namespace heist::content::screens
