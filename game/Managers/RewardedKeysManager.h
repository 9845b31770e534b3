#pragma once
// The key manager, as far as the level flow needs it today: its static events,
// the per-level key counter that a completed session resets, and the end-of-
// play key check. Until the key bubble and the chest room exist the check has
// nothing to wait for and goes on at once; the keys work completes it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Managers/LevelCompletionParameters.h"

#include <functional>
#include <string_view>

namespace GameMechBehaviours::Interfaces {
class ILightAndShadowSettingsOverridable;
}

namespace Managers {

class RewardedKeysManager : public engine::Component {
public:
    static constexpr std::string_view THISLEVELCOLLECTEDKEYCOUNT = "THISLEVELCOLLECTEDKEYCOUNT";

    static inline engine::Event<> RewardedGameOpening;
    static inline engine::Event<> RewardedGameOpened;
    // The chest room, whose render overrides apply while it is up.
    static inline engine::Event<GameMechBehaviours::Interfaces::ILightAndShadowSettingsOverridable*>
        ChestMiniGameOpening;
    static inline engine::Event<> RewardedGameClosed;
    static inline engine::Event<> BubblePopped;

    static RewardedKeysManager* Instance() { return _instance.Get(); }

    // Called once by GameManager.
    void Initialize();
    // The key check at the end of a play; runs onChecked now or later.
    static void CheckKeysAndDo(std::function<void()> onChecked);
    // Reopens the key bubble if this level's key is still due.
    void ReopenKeyLayer();

    void OnLevelSessionCompleted(LevelCompletionParameters parameters);
    void OnDestroy() override;

private:
    static inline engine::Ref<RewardedKeysManager> _instance;
    bool _initialized = false;
};

} // namespace Managers
