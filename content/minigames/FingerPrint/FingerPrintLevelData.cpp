/*
 * Turns JSON files into the fingerprint game's data and draws the prints by formula. ParsePrints
 * and ParseLevel return either a value or a list of errors; Prints and Levels load the files
 * through them once, log what is refused and keep the result for the rest of the run. DrawPrint
 * serves both the check of a print's threshold and, through MakePrints, the sprites, so the
 * picture checked is the picture used. Levels needs Prints, because a level is accepted when
 * CheckDeal finds no error in dealing it from those prints.
 */
#include "content/minigames/FingerPrint/FingerPrintLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "services/boot/ContentPath.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace heist::content::fingerprint {

using engine::JsonValue;

namespace {

// Compares against PrintTypeName, so the spelling is kept in one place; a new print type has to be
// added to this list to be readable.
std::optional<PrintTypes> TypeNamed(const std::string& name) {
    for (PrintTypes t : {PrintTypes::A, PrintTypes::B, PrintTypes::C, PrintTypes::D, PrintTypes::DontPick})
        if (PrintTypeName(t) == name) return t;
    return std::nullopt;
}

std::optional<PatternKind> PatternNamed(const std::string& name) {
    static const std::map<std::string, PatternKind> kinds = {{"whorl", PatternKind::Whorl},
                                                             {"loop", PatternKind::Loop},
                                                             {"arch", PatternKind::Arch},
                                                             {"double", PatternKind::Double}};
    auto it = kinds.find(name);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

template <class T> ParseResult<T> Refused(std::vector<std::string> errors) {
    ParseResult<T> r;
    r.Errors = std::move(errors);
    return r;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ParseResult<PrintSet> ParsePrints(std::string_view text, std::string_view source) {
    auto doc = engine::Json::Parse(text, source);
    if (!doc) return Refused<PrintSet>({engine::Json::LastError()});
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "the prints are a JSON object");
        return Refused<PrintSet>(v.Errors());
    }
    PrintSet set;
    set.Width = v.RequireInt(*doc, "width", 8, 512);
    set.Height = v.RequireInt(*doc, "height", 8, 512);
    int texels = set.Width * set.Height;
    for (auto& p : v.RequireArray(*doc, "prints", 1)) {
        PrintPlan plan;
        plan.Name = v.RequireString(p, "name", false);
        std::string type = v.RequireString(p, "type", false);
        // An empty string is left to RequireString, so a missing type is not reported twice.
        if (auto t = TypeNamed(type))
            plan.Type = *t;
        else if (!type.empty())
            v.Fail(p, "type", "must be A, B, C, D or DontPick");
        std::string pattern = v.RequireString(p, "pattern", false);
        if (auto k = PatternNamed(pattern))
            plan.Pattern = *k;
        else if (!pattern.empty())
            v.Fail(p, "pattern", "must be whorl, loop, arch or double");
        plan.Frequency = float(v.RequireNumber(p, "frequency", 2.0, 20.0));
        plan.Twist = float(v.RequireNumber(p, "twist", -4.0, 4.0));
        plan.TiltDegrees = float(v.RequireNumber(p, "tilt", -90.0, 90.0));
        plan.Wobble = float(v.RequireNumber(p, "wobble", 0.0, 1.0));
        // The threshold must stay below the number of texels: an 8 by 8 set allows 0 to 63. The
        // max keeps the range from turning inside out should a size come back as 0.
        plan.Threshold = v.RequireInt(p, "threshold", 0, std::max(0, texels - 1));
        set.Prints.push_back(std::move(plan));
    }
    // The checks below draw the prints, so they need sizes and fields that have passed. Up to here
    // the errors are gathered over the whole file, so one run shows them together.
    if (!v.Ok()) return Refused<PrintSet>(v.Errors());
    std::vector<std::string> errors;
    // Testing for exactly 2 reports a repeated name once, however often it recurs.
    std::map<std::string, int> names;
    for (auto& plan : set.Prints)
        if (++names[plan.Name] == 2)
            errors.push_back(std::string(source) + ": two prints are named " + plan.Name);
    // A threshold the ridges cannot pass would hold the paint stage for ever.
    for (auto& plan : set.Prints) {
        // The ridges must outnumber the threshold: with 5000 ridge texels, 4999 is accepted and
        // 5000 refused.
        int ridges = RidgeCount(*DrawPrint(plan, set.Width, set.Height));
        if (plan.Threshold >= ridges)
            errors.push_back(std::string(source) + ": print " + plan.Name + " has " + std::to_string(ridges) +
                             " ridge texels; its threshold " + std::to_string(plan.Threshold) +
                             " can never be passed");
    }
    if (!errors.empty()) return Refused<PrintSet>(errors);
    ParseResult<PrintSet> r;
    r.Value = std::move(set);
    return r;
}

ParseResult<FingerPrint_Level> ParseLevel(std::string_view text, std::string_view source) {
    auto doc = engine::Json::Parse(text, source);
    if (!doc) return Refused<FingerPrint_Level>({engine::Json::LastError()});
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a level is a JSON object");
        return Refused<FingerPrint_Level>(v.Errors());
    }
    FingerPrint_Level level;
    level.Name = v.RequireString(*doc, "name", false);
    // RequireArray sets the lower bound and the next check the upper one, so an accepted level has
    // exactly PhaseCount stages, in file order.
    auto stages = v.RequireArray(*doc, "stages", size_t(FingerPrint_Gameplay::PhaseCount));
    if (stages.size() > size_t(FingerPrint_Gameplay::PhaseCount))
        v.Fail(*doc, "stages", "a level has two phases: name two print types");
    for (auto& s : stages) {
        auto type = s.IsString() ? TypeNamed(s.AsString()) : std::nullopt;
        if (!type) {
            v.Fail(s, "must be A, B, C, D or DontPick");
            continue;
        }
        level._stages.push_back(*type);
    }
    if (!v.Ok()) return Refused<FingerPrint_Level>(v.Errors());
    ParseResult<FingerPrint_Level> r;
    r.Value = std::move(level);
    return r;
}

// Paints opaque white ridges on transparent white. For each texel inside the oval a phase is
// computed that grows by 1 from one ridge to the next, and its fractional part decides between
// ridge and gap. The same plan and size give the same picture.
std::shared_ptr<engine::Texture2D> DrawPrint(const PrintPlan& plan, int width, int height) {
    auto tex = std::make_shared<engine::Texture2D>(width, height, engine::Color32(255, 255, 255, 0));
    const float tilt = plan.TiltDegrees * float(M_PI) / 180.0f;
    const float c = std::cos(tilt), s = std::sin(tilt);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // -1..1 across the texture; the print is an oval inside it.
            float u = (float(x) + 0.5f) / float(width) * 2.0f - 1.0f;
            float v = (float(y) + 0.5f) / float(height) * 2.0f - 1.0f;
            // With 8 texels the centres run from -0.875 to 0.875; u = 0.875 alone gives about
            // 1.09, over 1, so the outer columns stay empty.
            float oval = (u / 0.84f) * (u / 0.84f) + (v / 0.88f) * (v / 0.88f);
            if (oval > 1.0f) continue;
            // Rotated, with the core a little below the middle as on a finger.
            float px = (c * u - s * v) * 0.75f, py = s * u + c * v + 0.1f;
            float r = std::sqrt(px * px + py * py);
            float a = std::atan2(py, px);
            float phase = 0;
            switch (plan.Pattern) {
            case PatternKind::Whorl:
                // Rings by distance, wound into a spiral by the angle. atan2 jumps by a full turn
                // on the negative px side, which shifts the phase by Twist: a whole number closes
                // without a seam, 1.5 leaves one.
                phase = r * plan.Frequency + plan.Twist * a / (2.0f * float(M_PI));
                break;
            case PatternKind::Loop:
                // Half rings on one side, legs running away on the other. At py = 0 both forms
                // give |px|, so the ridges join.
                phase = (py >= 0 ? r : std::fabs(px) + py * py * 0.6f) * plan.Frequency;
                break;
            case PatternKind::Arch:
                // Lines across the finger, bent most in the middle: the added term is 0.55 at px 0
                // and about 0.2 at px 0.5.
                phase = (py + 0.55f * std::exp(-px * px * 4.0f)) * plan.Frequency;
                break;
            case PatternKind::Double: {
                float r1 = std::sqrt((px - 0.22f) * (px - 0.22f) + (py - 0.15f) * (py - 0.15f));
                float r2 = std::sqrt((px + 0.22f) * (px + 0.22f) + (py + 0.15f) * (py + 0.15f));
                phase = std::min(r1, r2) * plan.Frequency * 1.3f;
                break;
            }
            }
            // The name's length sets the shift of the wave, so with a non-zero wobble, renaming a
            // print can alter its ridges and the count its threshold is checked against.
            phase += plan.Wobble * std::sin(u * 6.3f + float(plan.Name.size())) * std::sin(v * 4.7f);
            // Using floor rather than a cast keeps f between 0 and 1 for negative phases too,
            // which a negative twist can give. A ridge takes 46% of the period at the centre and
            // 34% at the rim.
            float f = phase - std::floor(phase);
            // Ridges thin out towards the rim of the oval.
            if (f < 0.46f - 0.12f * oval) tex->SetPixel(x, y, engine::Color32(255, 255, 255, 255));
        }
    tex->Apply();
    return tex;
}

int RidgeCount(const engine::Texture2D& print) {
    int n = 0;
    for (const auto& p : print.GetPixels())
        n += p.a > 127 ? 1 : 0;
    return n;
}

std::vector<FingerPrint_Print> MakePrints(const PrintSet& set) {
    std::vector<FingerPrint_Print> out;
    for (const auto& plan : set.Prints) {
        FingerPrint_Print print;
        print.Name = plan.Name;
        print.Type = plan.Type;
        print.UV = DrawPrint(plan, set.Width, set.Height);
        // A card shows it 0.9 units wide.
        print._sprite = engine::Sprite::FromTexture(print.UV, float(set.Width) / 0.9f);
        print._completeThresold = plan.Threshold;
        out.push_back(std::move(print));
    }
    return out;
}

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/FingerPrint/levels/Level1.json",
        "minigames/FingerPrint/levels/Level2.json",
    };
    return files;
}

// A failed load is kept as well: the result is an empty set, and later calls do not read the file
// again.
const PrintSet& Prints() {
    static const PrintSet prints = [] {
        const std::string file = "minigames/FingerPrint/prints.json";
        auto path = heist::services::FindContentFile(file);
        auto text = path ? ReadFile(*path) : std::nullopt;
        if (!text) {
            engine::Log::Error("FingerPrint: the prints file {0} is missing", file);
            return PrintSet{};
        }
        auto parsed = ParsePrints(*text, *path);
        if (!parsed.Ok()) {
            for (auto& e : parsed.Errors)
                engine::Log::Error("FingerPrint: {0}", e);
            return PrintSet{};
        }
        return *parsed.Value;
    }();
    return prints;
}

// A refused file is skipped and the ones after it move up, so an index counts accepted levels and
// need not match LevelFiles.
const std::vector<FingerPrint_Level>& Levels() {
    static const std::vector<FingerPrint_Level> levels = [] {
        std::vector<FingerPrint_Level> out;
        std::vector<FingerPrint_Print> records;
        // The values are positional: name, type, texture, sprite, threshold, in the field order of
        // FingerPrint_Print.
        for (const auto& plan : Prints().Prints)
            records.push_back({plan.Name, plan.Type, nullptr, nullptr, plan.Threshold});
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            auto text = path ? ReadFile(*path) : std::nullopt;
            if (!text) {
                engine::Log::Error("FingerPrint: the level file {0} is missing", file);
                continue;
            }
            auto parsed = ParseLevel(*text, *path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("FingerPrint: {0}", e);
                continue;
            }
            // The drawn textures do not matter to the deal: stand-ins keep the check cheap.
            auto stand = std::make_shared<engine::Texture2D>(1, 1);
            auto sprite = engine::Sprite::FromTexture(stand, 1.0f);
            for (auto& r : records) {
                r.UV = stand;
                r._sprite = sprite;
            }
            auto errors = FingerPrint_Gameplay::CheckDeal(*parsed.Value, records);
            if (!errors.empty()) {
                for (auto& e : errors)
                    engine::Log::Error("{0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Value));
        }
        return out;
    }();
    return levels;
}

} // namespace heist::content::fingerprint
