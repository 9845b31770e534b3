/*
 * Turns a level's JSON text into a checked plan. Loading reads the whole file and passes the text
 * on with its path as the source name, so errors can say where they come from. The validator
 * gathers field errors as parsing goes on, and a plan is handed back only if none was found; a
 * result therefore holds either a level or a list of errors.
 */
#include "content/minigames/RadioFixer/RadioFixerLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <fstream>
#include <sstream>

namespace heist::content::spectrumfixer {

namespace {
constexpr double MaxDragPixels = 10000.0;
} // namespace

SecondStage StageOfLevelIndex(int levelIndex) {
    return levelIndex == 0 ? SecondStage::Noise : SecondStage::Spacing;
}

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a level is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    std::string stage = v.RequireString(*doc, "stage");
    if (stage == "noise")
        level.Stage = SecondStage::Noise;
    else if (stage == "spacing")
        level.Stage = SecondStage::Spacing;
    else if (doc->Has("stage") && doc->Get("stage").IsString())
        v.Fail(*doc, "stage", "\"" + stage + "\" is not \"noise\" or \"spacing\"");
    if (doc->Has("holdFrames")) level.HoldFrames = v.RequireInt(*doc, "holdFrames", 1, 120);
    auto steps = v.RequireArray(*doc, "solution", 2);
    for (auto& s : steps) {
        if (!s.IsObject()) {
            v.Fail(s, "a step is an object {\"knob\", \"pixels\"}");
            // Only this step is dropped: the error is already noted, so no plan comes out, and
            // checking the rest reports further mistakes in the same load.
            continue;
        }
        DragStep step;
        step.Knob = v.RequireInt(s, "knob", 1, 2);
        step.Pixels = float(v.RequireNumber(s, "pixels", -MaxDragPixels, MaxDragPixels));
        if (s.Has("pixelsPerFrame"))
            step.PixelsPerFrame = float(v.RequireNumber(s, "pixelsPerFrame", 1, 400));
        level.Solution.push_back(step);
    }
    // The order is judged only when every field passed, since a skipped step would shift the first
    // or last one. Just the two ends are tested: knobs 1, 2, 2 pass, while 2, 1 fails.
    if (v.Ok()) {
        bool first = !level.Solution.empty() && level.Solution.front().Knob == 1;
        bool second = !level.Solution.empty() && level.Solution.back().Knob == 2;
        if (!first || !second)
            v.Fail(doc->Get("solution"), "a solution turns knob 1 first and ends on knob 2");
    }
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseLevel(text.str(), path);
}

} // namespace heist::content::spectrumfixer
