#pragma once
// FingerPrint's authored data, read through the JSON validator: prints.json
// (the mask size and each print's name, type, swirl pattern and threshold
// in texels of that mask) and one file a level (its name and the two print
// types its phases want). A level whose prints cannot deal it is rejected
// at load with the errors naming the level and the type.
#include "minigames/FingerPrint/FingerPrint_Level.h"
#include "minigames/FingerPrint/FingerPrint_Print.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::fingerprint {

enum class PatternKind { Whorl, Loop, Arch, Double };

struct PrintPlan {
    std::string Name;
    PrintTypes Type = PrintTypes::DontPick;
    PatternKind Pattern = PatternKind::Whorl;
    float Frequency = 7.0f;
    float Twist = 0.0f;
    float TiltDegrees = 0.0f;
    float Wobble = 0.0f;
    int Threshold = 0;
};

struct PrintSet {
    int Width = 96;
    int Height = 128;
    std::vector<PrintPlan> Prints;
};

template <class T> struct ParseResult {
    std::optional<T> Value;
    std::vector<std::string> Errors;
    bool Ok() const { return Value.has_value(); }
};

ParseResult<PrintSet> ParsePrints(std::string_view text, std::string_view source);
ParseResult<FingerPrint_Level> ParseLevel(std::string_view text, std::string_view source);

// The print's ridges: opaque white where a ridge runs, clear elsewhere.
std::shared_ptr<engine::Texture2D> DrawPrint(const PrintPlan& plan, int width, int height);
// Ridge texels of the drawn print (the most a paint stage can count).
int RidgeCount(const engine::Texture2D& print);
// The records the gameplay deals (textures and sprites drawn once a process).
std::vector<FingerPrint_Print> MakePrints(const PrintSet& set);

const std::vector<std::string>& LevelFiles();
// The authored prints; empty (logged) when the file fails.
const PrintSet& Prints();
// The levels that load and that the prints can deal; the others are logged and left out.
const std::vector<FingerPrint_Level>& Levels();

} // namespace heist::content::fingerprint
