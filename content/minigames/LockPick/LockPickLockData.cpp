/*
 * Turns a lock file's JSON into a LockPlan, or into the list of reasons why it cannot be one.
 * LoadLockFile reads the text and ReadLockText checks it, with the path as the source that
 * messages name. A result carries a lock or errors, not both.
 */
#include "content/minigames/LockPick/LockPickLockData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace heist::content::lockpick {

LockLoad ReadLockText(const std::string& text, const std::string& source) {
    LockLoad out;
    auto parsed = engine::Json::Parse(text, source);
    if (!parsed) {
        out.Errors.push_back(engine::Json::LastError());
        return out;
    }
    const engine::JsonValue& root = *parsed;
    engine::JsonValidator v(source);
    LockPlan lock;
    lock.Name = v.RequireString(root, "name", false);
    engine::JsonValue pick = v.RequireObject(root, "pick");
    lock.PickStart = float(v.RequireNumber(pick, "start", -10, 10));
    // The lower bound keeps the step above zero; the scripted player divides by it.
    lock.Step = float(v.RequireNumber(pick, "step", 1e-4, 1));
    lock.Min = float(v.RequireNumber(pick, "min", -10, 10));
    lock.Max = float(v.RequireNumber(pick, "max", -10, 10));
    // Checks go on after a failure, so one load can report several errors: min 1, max -1 and start
    // 0 fail both here and at the start test.
    if (lock.Min >= lock.Max) v.Fail(pick, "max", "the pick's travel needs min below max");
    if (lock.PickStart < lock.Min || lock.PickStart > lock.Max)
        v.Fail(pick, "start", "the pick must start within its travel");
    lock.ShearLine = float(v.RequireNumber(root, "shearLine", -20, 20));
    for (const engine::JsonValue& p : v.RequireArray(root, "pins", 1)) {
        PinPlan pin;
        pin.At = float(v.RequireNumber(p, "at", -10, 10));
        pin.Length = float(v.RequireNumber(p, "length", MinPinLength, MaxPinLength));
        lock.Pins.push_back(pin);
    }
    // A half-filled plan is dropped here, so callers need no range checks of their own.
    if (!v.Ok()) {
        out.Errors = v.Errors();
        return out;
    }
    out.Lock = std::move(lock);
    return out;
}

LockLoad LoadLockFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        LockLoad out;
        out.Errors.push_back(fmt::format("{0}: cannot be read", path));
        return out;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ReadLockText(text.str(), path);
}

} // namespace heist::content::lockpick
