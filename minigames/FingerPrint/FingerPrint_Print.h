#pragma once
// One authored print: its kind, the hidden print to dust (opaque texels are
// its ridges), the sprite a cell shows, and how many ridge texels must be
// dusted, strictly more than this, before the stage passes.
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "minigames/FingerPrint/PrintTypes.h"

#include <memory>
#include <string>

struct FingerPrint_Print {
    // For logs and tests: which authored print this is.
    std::string Name;
    PrintTypes Type = PrintTypes::DontPick;
    std::shared_ptr<engine::Texture2D> UV;
    std::shared_ptr<engine::Sprite> _sprite;
    int _completeThresold = 0;
};
