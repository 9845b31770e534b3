#pragma once
// The micro-game runner, as far as the minigame base needs it today. With no
// micro-game templates yet every check answers "may not open", so levels go
// straight to the minigame; the micro-game work completes it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Managers/MicroGameTypes.h"
#include "game/Managers/MiniGameTypes.h"

namespace GameMechBehaviours::MiniGames {
class MicroGameManager;
}

namespace Managers {

class MicroGameSystemManager : public engine::Component {
public:
    using MicroGameTypes = Managers::MicroGameTypes;

    // The current micro game started / closed.
    engine::Event<> MicroGameStarted;
    engine::Event<> MicroGameFinished;

    static MicroGameSystemManager* Instance() { return _instance.Get(); }

    // Called once by GameManager.
    void Initialize();
    bool CheckMicroGameCanBeOpened(bool hasRewarded, MiniGameTypes miniType, MicroGameTypes microType,
                                   bool frontMicroGame, bool is2D, bool is3D, int prize, bool restarded);
    // The new micro game, or null.
    GameMechBehaviours::MiniGames::MicroGameManager* InstantiateMicroGame(bool front);
    void StartMicroGame(MiniGameTypes miniType);

    void OnDestroy() override;

private:
    static inline engine::Ref<MicroGameSystemManager> _instance;
};

} // namespace Managers
