/*
 * Turns a level's JSON text into a VaultLevelPlan, or into a list of errors. Faults in the fields
 * are collected in one validator so that a level's author sees them together, and the check
 * between neighbouring places runs only once the fields are sound. Level is set only when Errors
 * is empty.
 */
#include "content/minigames/VaultLockPick/VaultLockPickLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace heist::content::vaultlockpick {

using engine::JsonValue;
using VL::TurnableVaultLockBehaviour;

std::vector<NumberPlan> VaultLevelPlan::InPlaceOrder() const {
    std::vector<NumberPlan> out = Numbers;
    // Sorts a copy, so Numbers keeps the order of the file; numbers with equal places would keep
    // their order too.
    std::stable_sort(out.begin(), out.end(),
                     [](const NumberPlan& a, const NumberPlan& b) { return int(a.Place) < int(b.Place); });
    return out;
}

VaultLevelParseResult ParseVaultLevel(std::string_view text, std::string_view source) {
    VaultLevelParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        // Text that doesn't parse leaves nothing to validate, so the parser's own error is the
        // only one returned.
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a level is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    VaultLevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    // Optional: without the key the plan keeps its default speed.
    if (doc->Has("turnSpeed")) level.TurnSpeed = float(v.RequireNumber(*doc, "turnSpeed", 1, 20));
    auto numbers = v.RequireArray(*doc, "numbers", 1);
    // One extra element lets a place's value, counted from 1, be the index directly.
    int seen[TurnableVaultLockBehaviour::PlaceCount + 1] = {};
    for (auto& n : numbers) {
        NumberPlan plan;
        std::string place = v.RequireString(n, "place");
        auto parsed = VL::ParsePasswordPlace(place);
        if (!parsed || *parsed == VL::PasswordPlace::None) {
            v.Fail(n, "place", fmt::format("\"{0}\" is not one of First, Second, Third, Fourth", place));
        } else {
            plan.Place = *parsed;
            // Comparing with exactly 2 reports a repeated place once; a third number raises the
            // count to 3 and adds no further error.
            if (++seen[int(*parsed)] == 2)
                v.Fail(n, "place", fmt::format("a second number for the {0} place", place));
        }
        plan.Digit = v.RequireInt(n, "digit", 0, 9);
        // The upper limit stays just under 360, so a full turn isn't a second way to write 0.
        plan.Angle = float(v.RequireNumber(n, "angle", 0, 359.999));
        // The paper names digits: each must stand under its own mark of the dial.
        float mark = std::fmod(float(plan.Digit) * DegreesPerDigit, 360.0f);
        if (TurnableVaultLockBehaviour::AngleGap(plan.Angle, mark) > DegreesPerDigit * 0.5f)
            v.Fail(n, "angle",
                   fmt::format("{0} degrees is not at the mark of digit {1} ({2})", plan.Angle, plan.Digit,
                               mark));
        // Kept even when faulty, so the loop goes on to check the rest; any error recorded still
        // withholds the level at the end.
        level.Numbers.push_back(plan);
    }
    // Without a number for a place the dial waits for it for ever.
    for (int p = 1; p <= TurnableVaultLockBehaviour::PlaceCount; ++p)
        if (seen[p] == 0)
            v.Fail(*doc, "numbers",
                   fmt::format("no number for the {0} place", VL::NameOf(VL::PasswordPlace(p))));
    // Each place is now known to occur exactly once, so neighbours in the sorted list are
    // consecutive places. The first has no predecessor and isn't compared.
    if (v.Ok()) {
        auto ordered = level.InPlaceOrder();
        for (size_t i = 1; i < ordered.size(); ++i)
            if (TurnableVaultLockBehaviour::AngleGap(ordered[i].Angle, ordered[i - 1].Angle) <
                TurnableVaultLockBehaviour::FoundDegrees * 4)
                v.Fail(
                    *doc, "numbers",
                    fmt::format("the {0} and {1} places stand together: the second would be found unturned",
                                VL::NameOf(ordered[i - 1].Place), VL::NameOf(ordered[i].Place)));
    }
    // Read only now, because the neighbour check above may have added errors after Ok() was true.
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

VaultLevelParseResult LoadVaultLevelFile(const std::string& path) {
    // Binary mode hands the bytes to the parser without any newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        VaultLevelParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The path is passed as the source, so it goes to both the parser and the validator for their
    // messages.
    return ParseVaultLevel(text.str(), path);
}

} // namespace heist::content::vaultlockpick
