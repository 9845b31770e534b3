#pragma once
// The micro-game runner. It holds one template per micro-game kind, answers
// whether the level's micro game may open (asking the template itself: each
// template is built once, detached, to be asked), instantiates it under its
// own object, starts it with the micro-game render overrides and relays its
// start and end. One micro game exists at a time; it destroys itself through
// the runner once it has closed.
//
// Which micro game a level wants is read from the front or end order at the
// level's own token, bounds-checked: an entry outside the order, one that
// names no kind, or a kind without a template means no micro game.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Interfaces/ILightAndShadowSettingsOverridable.h"
#include "game/Managers/MicroGameTypes.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/MiniGameTypes.h"

#include <memory>
#include <vector>

namespace engine {
class RenderTexture;
}
namespace GameMechBehaviours::MiniGames {
class MicroGameManager;
}

namespace Managers {

class MicroGameSystemManager : public engine::Component {
public:
    using MicroGameTypes = Managers::MicroGameTypes;
    using MicroGameManager = GameMechBehaviours::MiniGames::MicroGameManager;
    using Overridable = GameMechBehaviours::Interfaces::ILightAndShadowSettingsOverridable;
    using DefaultRenderSettingsRecord = MiniGameSystemManager::DefaultRenderSettingsRecord;

    // The scene's render settings when the runner initialised.
    static DefaultRenderSettingsRecord DefaultRenderSettings;

    // The current micro game started / closed.
    engine::Event<> MicroGameStarted;
    engine::Event<> MicroGameFinished;

    static MicroGameSystemManager* Instance() { return _instance.Get(); }

    // Called once by GameManager, after the minigame runner and before the level manager.
    void Initialize();
    bool CheckMicroGameCanBeOpened(bool hasRewarded, MiniGameTypes miniType, MicroGameTypes microType,
                                   bool frontMicroGame, bool is2D, bool is3D, int prize, bool restarded);
    // The new micro game; null (no micro game) when the order names none or no template serves it.
    MicroGameManager* InstantiateMicroGame(bool front);
    void StartMicroGame(MiniGameTypes miniType);
    // The micro-game variant of the render overrides: fog always off.
    void OpenLightAndShadowSettingsOverridedPrefab(const Overridable& settingOverridable);

    // The micro game instance last created; null once it is gone.
    MicroGameManager* CurrentMicroGameManager() const;
    // The template asked for this kind; null when none serves it.
    const MicroGameManager* TemplateOf(MicroGameTypes type) const;

    void OnDestroy() override;

    // ---- Scene data ----
    // One template per micro-game kind; its root carries the kind.
    std::vector<engine::Template> _microGames;
    std::shared_ptr<engine::RenderTexture> _renderTexture;

private:
    struct Prepared {
        engine::Template Template;
        engine::Ref<engine::GameObject> Prototype;
        engine::Ref<MicroGameManager> Game;
    };
    const Prepared* Find(MicroGameTypes type) const;
    void Prepare();
    void OnMicroGameStarted();
    void OnMicroGameFinished();

    static inline engine::Ref<MicroGameSystemManager> _instance;
    std::vector<Prepared> _prepared;
    engine::Ref<MicroGameManager> _current;
    bool _initialized = false;
};

} // namespace Managers
