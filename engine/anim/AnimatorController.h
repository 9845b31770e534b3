#pragma once
// States, transitions and parameters, as data (JSON under content/):
//
//   {"parameters": [{"name": "Open", "type": "Trigger"},
//                   {"name": "Speed", "type": "Float", "default": 1}],
//    "clips": {"Idle": { ...a clip... }},
//    "layers": [{"name": "Base", "defaultState": "Idle",
//      "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "Speed",
//                  "transitions": [{"to": "Open", "hasExitTime": false, "exitTime": 0.9,
//                                   "conditions": [{"parameter": "Open", "mode": "If"}]}]}],
//      "anyStateTransitions": [{"to": "Idle", "canTransitionToSelf": false, "conditions": []}]}]}
//
// A state's "clip" names an entry of "clips", else a clip file relative to
// the controller's folder; no clip is an empty state of length 1. Condition
// modes: If / IfNot (bool, trigger), Greater / Less (float, int),
// Equals / NotEqual (int) against "threshold". Errors name the file and field.
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string Name;
    AnimatorControllerParameterType Type = AnimatorControllerParameterType::Float;
    float DefaultFloat = 0;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

struct AnimatorCondition {
    int Parameter = -1;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0;
};

struct AnimatorTransition {
    int Destination = -1;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f; // normalised
    bool CanTransitionToSelf = false;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<AnimationClip> Clip;
    float Speed = 1.0f;
    int SpeedParameter = -1;
    std::vector<AnimatorTransition> Transitions;
};

struct AnimatorLayer {
    std::string Name;
    std::vector<AnimatorState> States;
    int DefaultState = 0;
    std::vector<AnimatorTransition> AnyStateTransitions;

    int FindState(std::string_view name) const;
};

class AnimatorController;

struct ControllerResult {
    std::shared_ptr<AnimatorController> Controller;
    std::string Error;
    bool Ok() const { return Controller != nullptr; }
};

class AnimatorController {
public:
    std::string Name;
    std::vector<AnimatorControllerParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    int FindParameter(std::string_view name) const;

    // baseDir resolves clip files; source names the file in errors.
    static ControllerResult FromJsonText(const std::string& text, const std::string& source,
                                         const std::string& baseDir = {});
    static ControllerResult LoadFile(const std::string& path);
};

} // namespace engine
