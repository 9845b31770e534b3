#pragma once
// Marks the root of an authored room; it has no behaviour of its own.
#include "engine/core/Component.h"

class Xrayrob_Level : public engine::Component {};
