#pragma once
// The tutorial hand's facade. Minigames ask for the hand here (usually
// through an EasyTutorialHandler); it shows only in levels whose game letter
// is on the configured tutorial-hand list. The hand overlay opens at
// start-up and stays open; the hand inside it shows only while a movement
// runs. HideHand hides it for good until the next ShowHand; RestartTutorialHand
// shows the last movement again unless it was hidden for good (the runner
// calls it when it returns to the minigame from a screen that covered it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

#include <optional>

namespace UI::Overlays {
class TutorialHandOverlayUI;
}

namespace Managers {

class TutorialManager : public engine::Component {
public:
    struct HandMovementData {
        // The member's name is also the hand animator's trigger.
        enum class HandActionTypes { Free = 0, Drag = 1, Click = 2 };
        enum class LoopTypes { None = 0, Normal = 1, PingPong = 2 };

        HandMovementData(engine::Ref<engine::Camera> renderingCam, HandActionTypes handActionType,
                         engine::Vector3 startWorldPos, engine::Vector3 endWorldPos, LoopTypes loopType,
                         float time)
            : RenderingCam(renderingCam), HandActionType(handActionType), StartWorldPos(startWorldPos),
              EndWorldPos(endWorldPos), LoopType(loopType), Time(time) {}

        engine::Ref<engine::Camera> RenderingCam;
        HandActionTypes HandActionType;
        engine::Vector3 StartWorldPos;
        engine::Vector3 EndWorldPos;
        LoopTypes LoopType;
        // Seconds of one move.
        float Time;
    };

    // Called once by GameManager, after the key manager and before the level manager.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    static void ShowHand(const HandMovementData& handMovementData);
    static void HideHand();
    static void RestartTutorialHand();

    // ---- For tests ----
    static const std::optional<HandMovementData>& LastHand() { return _lastHand; }
    static bool IsAlreadyFinished() { return _isAlreadyFinished; }
    // The hand object is showing.
    static bool IsHandShown();
    static int HideCount() { return _hideCount; }

    void OnLevelSessionStarted();
    void OnDestroy() override;

private:
    static TutorialManager* Instance() { return _instance.Get(); }
    static void ResetClassState();

    static inline engine::Ref<TutorialManager> _instance;
    static inline bool _isInitialized = false;
    static inline bool _isAlreadyFinished = false;
    static inline std::optional<HandMovementData> _lastHand;
    static inline int _hideCount = 0;
    engine::Ref<UI::Overlays::TutorialHandOverlayUI> _tutorialHandOverlayUi;
};

} // namespace Managers
