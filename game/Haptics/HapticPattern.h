#pragma once
// The haptic presets the vibration facade plays (Selection 0 ... None 9).
// The numbers are stored in scene data, so the game uses the platform's own
// enumeration rather than a copy that could drift from it.
#include "engine/extras/HapticPattern.h"

using HapticPattern = engine::HapticPattern;
