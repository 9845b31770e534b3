#pragma once
// A minigame's tutorial phases, each a pair of scene objects the hand moves
// between. Showing a phase cancels one still pending; the positions are read
// when the phase shows (ShowTutorial) or when it is asked for
// (ShowWithCustomCamera). Delays run on game time. A phase index outside the
// list is a programming error: logged, and nothing shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/Tutorial/TutorialManager.h"

#include <optional>
#include <vector>

namespace GameMechBehaviours::Tutorial {

class EasyTutorialHandler : public engine::Component {
public:
    using HandMovementData = Managers::TutorialManager::HandMovementData;

    struct HandMovementDataWithTransforms {
        engine::Ref<engine::Camera> RenderingCamera;
        HandMovementData::HandActionTypes HandActionType = HandMovementData::HandActionTypes::Free;
        engine::Ref<engine::Transform> FromObject;
        engine::Ref<engine::Transform> ToObject;
        HandMovementData::LoopTypes LoopType = HandMovementData::LoopTypes::None;
        float Time = 1.0f;

        // The two objects' world positions now.
        HandMovementData ToHandMovementData() const;
    };

    void ShowTutorial(int index, float delay);
    void ShowWithCustomCamera(int index, engine::Ref<engine::Camera> camera, float delay);
    // Cancels a pending phase and hides the hand for good.
    void Finish();

    // Scene data.
    std::vector<HandMovementDataWithTransforms> _tutorialPhases;

private:
    std::optional<HandMovementData> Convert(int index) const;
    void After(float delay, std::function<void()> action);

    Utilities::TweenWrapper _tweenWrapper;
};

} // namespace GameMechBehaviours::Tutorial
