#pragma once
// Switches between the running minigame and a shop side. Opening stops the
// game's time, keeps the physics transforms in step on unscaled time, plays
// the transition and, 0.5 s later, hides the minigame's camera and canvas and
// opens the side with its saved card states; closing does it backwards.
// One side at a time: an opening while a side is open or opening, and a
// closing while none is fully open, are ignored (logged).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/Data/UICardState.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/shop/ShopMetaButtonsController.h"
#include "screens/shop/ShopMetaMinigame.h"

#include <vector>

namespace ShopMeta {

class ShopMetaManager : public engine::Component {
public:
    static constexpr float SwitchSeconds = 0.5f;

    enum class Phase { Closed, Opening, Open, Closing };

    static inline engine::Event<ShopMetaMinigame*> ShopOpened;
    static inline engine::Event<> ShopClosed;

    static ShopMetaManager* Instance() { return _instance.Get(); }

    // Initialises both sides and the buttons; idempotent.
    void Initialize();
    void OpenShopMeta(bool heaven);
    void CloseShopMeta();

    Phase CurrentPhase() const { return _phase; }
    ShopMetaMinigame* CurrentSide() const { return _currentShopMetaMiniGameManager.Get(); }
    bool IsSyncingTransforms() const { return _transformSyncWrapper.Handle().IsTweening(); }

    void OnDestroy() override;

    // ---- Scene data ----
    engine::Ref<ShopMetaMinigame> _heavenShopMetaMiniGameManager;
    engine::Ref<ShopMetaMinigame> _hellShopMetaMiniGameManager;
    engine::Ref<ShopMetaButtonsController> _shopMetaButtonsController;

private:
    void FinishOpening(bool heaven);
    void FinishClosing();

    static inline engine::Ref<ShopMetaManager> _instance;
    Utilities::TweenWrapper _transformSyncWrapper;
    engine::Ref<ShopMetaMinigame> _currentShopMetaMiniGameManager;
    std::vector<UICardState> _currentCards;
    Phase _phase = Phase::Closed;
    bool _initialized = false;
};

} // namespace ShopMeta
