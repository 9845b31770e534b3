/*
 * Reads KeyDots levels from JSON and lets through only those that pass every check. Levels finds
 * each listed file, LoadLevelFile reads its text and ParseLevel turns it into a plan or a list of
 * errors. ParseLevel first checks each field, then the rules that span several pins, using
 * PinCountOf and SolveOrder. The result is loaded once and kept.
 */
#include "content/minigames/KeyDots/KeyDotsLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace heist::content::keydots {

using engine::JsonValue;

// A value outside the enum gives 0, which no level with pins can match.
int PinCountOf(LevelKeyType type) {
    switch (type) {
    case LevelKeyType::Three:
        return 3;
    case LevelKeyType::Four:
        return 4;
    case LevelKeyType::Five:
        return 5;
    }
    return 0;
}

// Depth first: a pin is added after all its drivers. State 0 is unvisited, 1 in progress, 2 done;
// meeting a 1 again means the links loop. With three pins where pin 2 drives pin 0, the order is
// 2, 0, 1. Links to a pin out of range are skipped, and a level without pins also gives an empty
// list.
std::vector<int> SolveOrder(const LevelPlan& level) {
    size_t n = level.Pins.size();
    std::vector<int> order, state(n, 0);
    bool loop = false;
    std::function<void(int)> visit = [&](int i) {
        if (state[size_t(i)] == 2 || loop) return;
        if (state[size_t(i)] == 1) {
            loop = true;
            return;
        }
        state[size_t(i)] = 1;
        for (auto& link : level.Pins[size_t(i)].Links)
            if (link.From >= 0 && size_t(link.From) < n) visit(link.From);
        state[size_t(i)] = 2;
        order.push_back(i);
    };
    for (size_t i = 0; i < n; ++i)
        visit(int(i));
    if (loop) return {};
    return order;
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
    // From here on errors collect in the validator instead of ending the parse, so one run reports
    // as many mistakes as it can. An empty keyType or environment adds no second message for a bad
    // value.
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    std::string key = v.RequireString(*doc, "keyType", false);
    if (key == "Three")
        level.KeyType = LevelKeyType::Three;
    else if (key == "Four")
        level.KeyType = LevelKeyType::Four;
    else if (key == "Five")
        level.KeyType = LevelKeyType::Five;
    else if (!key.empty())
        v.Fail(*doc, "keyType", "must be Three, Four or Five");
    std::string env = v.RequireString(*doc, "environment", false);
    if (env == "Default")
        level.Environment = EnvironmentType::Default;
    else if (env == "Wood")
        level.Environment = EnvironmentType::Wood;
    else if (env == "Marble")
        level.Environment = EnvironmentType::Marble;
    else if (!env.empty())
        v.Fail(*doc, "environment", "must be Default, Wood or Marble");
    auto pins = v.RequireArray(*doc, "pins", 1);
    for (auto& p : pins) {
        PinPlan pin;
        pin.X = float(v.RequireNumber(p, "x", -3.0, 3.0));
        pin.Bottom = float(v.RequireNumber(p, "bottom", -3.0, 3.0));
        pin.Top = float(v.RequireNumber(p, "top", -3.0, 3.0));
        pin.Start = float(v.RequireNumber(p, "start", 0.0, 1.0));
        pin.Ghost = float(v.RequireNumber(p, "ghost", 0.0, 1.0));
        // The Has checks matter: without them, a pin lacking both ends could read as two equal
        // values and get this message as well.
        if (p.IsObject() && p.Has("top") && p.Has("bottom") && pin.Top == pin.Bottom)
            v.Fail(p, "top", "a track needs a length: top equals bottom");
        if (p.IsObject() && p.Has("links"))
            for (auto& l : v.RequireArray(p, "links")) {
                LinkPlan link;
                // The range covers the whole array, so a link may name a pin that comes later in
                // the file.
                link.From = v.RequireInt(l, "from", 0, int(pins.size()) - 1);
                std::string effect = v.RequireString(l, "effect", false);
                if (effect == "Right")
                    link.Effect = EffectType::Right;
                else if (effect == "Opposite")
                    link.Effect = EffectType::Opposite;
                else if (!effect.empty())
                    v.Fail(l, "effect", "must be Right or Opposite");
                // The current pin is not yet in level.Pins, so the list's size is this pin's own
                // index. That holds only because every pin is pushed, even one with errors.
                if (link.From == int(level.Pins.size())) v.Fail(l, "from", "a pin cannot drive itself");
                pin.Links.push_back(link);
            }
        level.Pins.push_back(std::move(pin));
    }
    // These rules compare pins with each other, so they wait until every field is valid.
    if (v.Ok()) {
        auto fail = [&](const std::string& what) {
            result.Errors.push_back(std::string(source) + ": " + what);
        };
        if (int(level.Pins.size()) != PinCountOf(level.KeyType))
            fail(key + " keys have " + std::to_string(PinCountOf(level.KeyType)) + " pins, this level has " +
                 std::to_string(level.Pins.size()));
        if (SolveOrder(level).empty()) fail("the links loop: no order solves the pins one by one");
        // The gap is the difference of the shares times the track's length. Start 0.2 and ghost
        // 0.5 on a track of 2 are 0.6 apart, which counts as in place; on a track of 3 they are
        // 0.9 apart and do not. One such pin is enough to accept the level.
        bool allInPlace = true;
        for (auto& pin : level.Pins)
            if (std::abs(pin.Ghost - pin.Start) * std::abs(pin.Top - pin.Bottom) >= 0.75f) allInPlace = false;
        if (allInPlace) fail("every pin starts in place: the level is solved at start");
    }
    for (auto& e : v.Errors())
        result.Errors.push_back(e);
    // The level is set only when no error was found, so Ok() and an empty error list go together.
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

// The path doubles as the source name in the messages, so each error tells which file it is from.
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

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/KeyDots/levels/Level1.json",
        "minigames/KeyDots/levels/Level2.json",
        "minigames/KeyDots/levels/Level3.json",
    };
    return files;
}

// Loaded on the first call and kept, so later changes to the files are not seen. A file left out
// moves the later ones up: if Level2.json fails, Level3.json is at index 1.
const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("KeyDots: the level file {0} is missing", file);
                continue;
            }
            auto parsed = LoadLevelFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("KeyDots: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        return out;
    }();
    return levels;
}

} // namespace heist::content::keydots
