#pragma once
// One finger as the game reads it. Positions are screen pixels, origin at the
// bottom left, y up; ids start at 0 and -1 means "none".
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int FingerId = -1;
    Vector2 Position;
    // Movement since the last frame.
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

// A change to one finger, as the platform phase applies it (and the journal keeps it).
struct TouchEvent {
    int FingerId = -1;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;
};

} // namespace engine
