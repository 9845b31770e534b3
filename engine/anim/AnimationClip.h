#pragma once
// A clip: curves on properties of objects below the animated one, and
// events. Clips are data (JSON under content/), checked at load; an error
// names the file and the field.
//
//   {"name": "Open", "length": 1.0, "loop": false,
//    "curves": [{"path": "Lid", "property": "localEulerAngles.x",
//                "keys": [[0, 0], [1, 90]]}],
//    "events": [{"time": 0.5, "function": "OnAnimEvent", "string": "Open"}]}
//
// path: "" is the animated object itself, "a/b" a descendant. property:
// localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, active,
// color.r|g|b|a (a UI graphic or sprite renderer) or material._Color.r|g|b|a
// (a renderer's own material). keys: [time, value] with straight segments
// ("tangents": "linear", the default, or "flat"), or [time, value, in, out].
// An event carries at most one of "int", "float", "string" or "bool".
#include "engine/core/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    MaterialColorR,
    MaterialColorG,
    MaterialColorB,
    MaterialColorA,
};

struct ClipCurve {
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::LocalPositionX;
    AnimationCurve Curve;
};

struct AnimationEvent {
    float Time = 0;
    std::string FunctionName;
    MethodArg Argument;
};

class AnimationClip;

struct ClipResult {
    std::shared_ptr<AnimationClip> Clip;
    std::string Error;
    bool Ok() const { return Clip != nullptr; }
};

class AnimationClip {
public:
    std::string Name;
    float Length = 1.0f;
    bool Loop = false;
    std::vector<ClipCurve> Curves;
    // Sorted by time (stable for equal times).
    std::vector<AnimationEvent> Events;

    // source names the file in errors.
    static ClipResult FromJsonText(const std::string& text, const std::string& source);
    static ClipResult LoadFile(const std::string& path);
};

} // namespace engine
