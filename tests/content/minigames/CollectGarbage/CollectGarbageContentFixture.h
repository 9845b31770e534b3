/*
 * Loads a room through the base fixture and puts a new scripted player on the manager that load
 * produced, ready for tests to step. Start must have succeeded before Caught is called, since the
 * count is read straight from the running game's magnet without a null check.
 */
#pragma once
// CollectGarbage's room template under the minigame harness, at a level;
// its scripted player sweeps it.
#include "content/minigames/CollectGarbage/CollectGarbageScriptedPlayer.h"
#include "content/minigames/CollectGarbage/CollectGarbageTemplates.h"
#include "minigames/CollectGarbage/CollectLeavesBaseMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace CGC = heist::content::collectgarbage;

class CollectGarbageContentFixture
    : public MiniGameAloneFixture<CollectGarbage::CollectLeavesMiniGameManager> {
public:
    void Start(int level = 0) {
        LoadAlone(CGC::MiniGameTemplateName, level);
        if (Game()) _player = std::make_unique<CGC::CollectGarbageScriptedPlayer>(*Game());
    }
    int Caught() const { return Game()->_baseMagnet->CollectibleCounter(); }
};

} // namespace heist::testing
