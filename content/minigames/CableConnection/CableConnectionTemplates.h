#pragma once
// CableConnection's template ("MiniGame.CableConnection"): the manager with
// one level template per level file. A car level is a van with a sliding
// door and a crowbar; a box level a wall box opened with a screwdriver
// beside the thief and an exit door. Both hide the same harness board,
// where the cable ends of the file rest, wired to the board's sides; the
// camera rig flies in, closes on the board and pulls back at the end.
#include "content/minigames/CableConnection/CableConnectionLevelFile.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "minigames/CableConnection/SlotColors.h"

namespace heist::content::cableconnection {

inline constexpr const char* MiniGameTemplateName = "MiniGame.CableConnection";
inline constexpr int LevelCount = 2;
inline constexpr const char* Owner = "CableConnection";
inline constexpr const char* LevelNamePrefix = "CableConnectionLevel";

// The cable ends rest in front of the board, on this z plane.
inline constexpr float EndZ = -0.35f;
inline constexpr float EndSize = 0.55f;
// The board's half size (its wires start at its sides).
inline constexpr float BoardHalfWidth = 1.9f;
inline constexpr float BoardHalfHeight = 2.5f;

struct Palette {
    static constexpr engine::Color Sky{0.62f, 0.80f, 0.95f};
    static constexpr engine::Color Street{0.36f, 0.37f, 0.40f};
    static constexpr engine::Color Kerb{0.70f, 0.70f, 0.68f};
    static constexpr engine::Color Van{0.98f, 0.62f, 0.18f};
    static constexpr engine::Color VanDoor{0.93f, 0.56f, 0.14f};
    static constexpr engine::Color VanStripe{0.95f, 0.95f, 0.95f};
    static constexpr engine::Color Glass{0.35f, 0.50f, 0.65f};
    static constexpr engine::Color Tyre{0.10f, 0.10f, 0.12f};
    static constexpr engine::Color Hub{0.75f, 0.75f, 0.78f};
    static constexpr engine::Color Lamp{1.0f, 0.92f, 0.45f};
    static constexpr engine::Color Board{0.16f, 0.17f, 0.20f};
    static constexpr engine::Color BoardRim{0.45f, 0.46f, 0.50f};
    static constexpr engine::Color Steel{0.62f, 0.64f, 0.68f};
    static constexpr engine::Color Crowbar{0.85f, 0.15f, 0.15f};
    static constexpr engine::Color Handle{0.95f, 0.75f, 0.10f};
    static constexpr engine::Color RoomWall{0.86f, 0.80f, 0.70f};
    static constexpr engine::Color Floor{0.55f, 0.42f, 0.32f};
    static constexpr engine::Color BoxBody{0.55f, 0.60f, 0.58f};
    static constexpr engine::Color Door{0.50f, 0.32f, 0.20f};
    static constexpr engine::Color Suit{0.14f, 0.14f, 0.18f};
    static constexpr engine::Color Stripe{0.95f, 0.95f, 0.95f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Mask{0.06f, 0.06f, 0.08f};
    static constexpr engine::Color Spark{1.0f, 1.0f, 0.85f};
};

engine::Color ColorOf(SlotColors color);

engine::Template MakeLevelTemplate(const LevelPlan& plan, int index);
engine::Template MakeMiniGameTemplate();

} // namespace heist::content::cableconnection
