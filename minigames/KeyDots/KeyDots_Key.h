#pragma once
// Marks the level's own key object; it carries no behaviour.
#include "engine/core/Component.h"

class KeyDots_Key : public engine::Component {};
