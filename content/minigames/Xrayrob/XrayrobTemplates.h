#pragma once
// Xrayrob's template ("MiniGame.Xrayrob"), built from primitives: a room seen
// in X-ray blues (back wall, floor, furniture on the default layer; the
// stealable objects on theirs), the scanner with its ring on a world-space
// canvas, the money bar at the top of the screen, and the whole screen as
// the joystick surface. The camera keeps the room's width in view.
#include "content/minigames/Xrayrob/XrayrobLevelFile.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace heist::content::xrayrob {

inline constexpr const char* TemplateName = "MiniGame.Xrayrob";
inline constexpr const char* Owner = "Xrayrob";
inline constexpr float CameraZ = -10.0f;
inline constexpr float WallZ = 5.0f;
// The plane the scanner moves in, and its pivot's box there (the lens sits
// the ray's lift above the pivot).
inline constexpr float ScannerZ = 0.0f;
inline constexpr float BoxHalfWidth = 4.2f;
inline constexpr float BoxCentreY = -1.2f;
inline constexpr float BoxHalfHeight = 5.5f;
inline constexpr float RingDiameter = 1.2f;

struct Palette {
    static constexpr engine::Color Night{0.02f, 0.05f, 0.12f};
    static constexpr engine::Color Wall{0.05f, 0.13f, 0.26f};
    static constexpr engine::Color WallLine{0.08f, 0.19f, 0.35f};
    static constexpr engine::Color Floor{0.07f, 0.17f, 0.32f};
    static constexpr engine::Color Furniture{0.16f, 0.34f, 0.55f};
    static constexpr engine::Color FurnitureEdge{0.24f, 0.47f, 0.70f};
    static constexpr engine::Color Object{0.72f, 0.94f, 1.0f};
    static constexpr engine::Color ObjectDetail{0.38f, 0.72f, 0.92f};
    static constexpr engine::Color Gem{0.98f, 0.98f, 1.0f};
    static constexpr engine::Color Ring{1.0f, 0.58f, 0.12f};
    static constexpr engine::Color RingBack{0.0f, 0.0f, 0.0f, 0.45f};
    static constexpr engine::Color Handle{0.55f, 0.6f, 0.66f};
    static constexpr engine::Color BarBack{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr engine::Color BarFill{0.3f, 0.85f, 0.35f};
    static constexpr engine::Color Money{0.35f, 0.8f, 0.35f};
};

// The centre of an object's face on the wall, in the world.
engine::Vector3 ObjectCentre(const ObjectPlan& plan);

engine::Template MakeTemplate(const RoomPlan& room);

} // namespace heist::content::xrayrob
