/*
 * Turns climb level files into checked plans. ParseClimb validates each field first and, only if
 * all are valid, checks that beams, wire and coins fit together. Errors collect in the result, and
 * Level is filled only when there are none. The file and list loaders run the same parser through
 * the shared helpers.
 */
#include "content/minigames/Climb/ClimbLevelData.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

#include <cmath>

namespace heist::content::climb {

// Gives the direction of the next beam, 1 for right and -1 otherwise. The last beam wraps round to
// the first: with beams at x -1 and 1, beam 0 faces 1 and beam 1 faces -1. An empty plan gives 1.
int FacingSide(const ClimbPlan& plan, int beam) {
    if (plan.Beams.empty()) return 1;
    size_t n = plan.Beams.size();
    const Beam& here = plan.Beams[size_t(beam) % n];
    const Beam& next = plan.Beams[(size_t(beam) + 1) % n];
    return next.X > here.X ? 1 : -1;
}

ClimbParseResult ParseClimb(std::string_view text, std::string_view source) {
    ClimbParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    ClimbPlan plan;
    plan.Name = v.RequireString(*doc, "name", false);
    auto beams = v.RequireArray(*doc, "beams", MinBeams);
    if (beams.size() > size_t(MaxBeams)) v.Fail(*doc, "beams", "at most 8 beams make a climb");
    for (auto& e : beams) {
        if (!e.IsObject()) {
            v.Fail(e, "a beam is an object {\"x\", \"y\", \"length\"}");
            continue;
        }
        Beam b;
        b.X = float(v.RequireNumber(e, "x", -2.0, 2.0));
        b.Y = float(v.RequireNumber(e, "y", -10.0, 40.0));
        b.Length = float(v.RequireNumber(e, "length", 1.6, 3.0));
        plan.Beams.push_back(b);
    }
    for (auto& e : v.RequireArray(*doc, "coins")) {
        if (!e.IsObject()) {
            v.Fail(e, "a coin is an object {\"beam\", \"at\"}");
            continue;
        }
        Coin c;
        c.Beam = v.RequireInt(e, "beam", 0, MaxBeams - 1);
        c.At = float(v.RequireNumber(e, "at", 0.35, 1.5));
        plan.Coins.push_back(c);
    }
    plan.Wire = v.RequireInt(*doc, "wire", 0, MaxBeams - 1);
    // Skipped entries leave plan.Beams shorter than the file's array, so the checks below, which
    // use one index for both, need an error-free first pass.
    if (v.Errors().empty()) {
        // What would soft-lock the climb: a jump that cannot be made, a wire on the way, a coin off its beam.
        for (size_t i = 0; i + 1 < plan.Beams.size(); ++i) {
            const Beam& here = plan.Beams[i];
            const Beam& next = plan.Beams[i + 1];
            const auto& at = beams[i + 1];
            if ((here.X < 0) == (next.X < 0) || here.X == 0 || next.X == 0)
                v.Fail(at, "x", "beams alternate sides: this one is on the side of the one before");
            if (next.Y - here.Y < 1.6f || next.Y - here.Y > 3.2f)
                v.Fail(at, "y", "a beam stands 1.6 to 3.2 above the one before");
            // The release at the facing tip must find the next hang point beyond it.
            float tip = here.X + float(FacingSide(plan, int(i))) * here.Half();
            if ((next.X - tip) * float(FacingSide(plan, int(i))) <= 0.0f)
                v.Fail(at, "x", "its hang point is not beyond the facing tip of the beam before");
        }
        // Adding one on the left avoids an unsigned subtraction. With three beams the wire may be
        // 0 or 1.
        if (size_t(plan.Wire) + 1 >= plan.Beams.size())
            v.Fail(*doc, "wire", "the wire hangs on a beam before the last, whose hang point wins");
        for (size_t i = 0; i < plan.Coins.size(); ++i) {
            const Coin& c = plan.Coins[i];
            // The field check allowed any index below MaxBeams, so the real count is tested here,
            // before the next condition indexes the beam.
            if (size_t(c.Beam) >= plan.Beams.size())
                v.Fail(doc->Get("coins").At(i), "beam", "names no beam of this level");
            else if (c.At > plan.Beams[size_t(c.Beam)].Half() - TipLength)
                v.Fail(doc->Get("coins").At(i), "at", "lies past the beam's tip");
        }
    }
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(plan);
    return result;
}

ClimbParseResult LoadClimbFile(const std::string& path) {
    return art::LoadLevelFile<ClimbParseResult>(path, ParseClimb);
}

ClimbListResult LoadClimbList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<ClimbListResult>(paths, LoadClimbFile);
}

} // namespace heist::content::climb
