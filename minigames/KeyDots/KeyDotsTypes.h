#pragma once
// The small value types of KeyDots. A level's key type picks the finished
// key (Four is 5, as saved levels have it); a link's effect is the sign of
// the share a driven pin follows.
#include "engine/core/Ref.h"

class KeyDots_Dots;

enum class LevelKeyType : int { Three = 3, Four = 5, Five = 6 };
enum class EnvironmentType : int { Default = 0, Wood = 1, Marble = 2 };
enum class EffectType : int { Right = 1, Opposite = -1, None = 0 };

// World heights of the two ends of a pin's track.
struct Border {
    float top = 0.0f;
    float bottom = 0.0f;
};

// A pin whose moves drive the pin holding this link.
struct Relationship {
    engine::Ref<KeyDots_Dots> _dot;
    EffectType _relationship = EffectType::Right;
};
