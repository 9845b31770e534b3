/*
 * Turns clip JSON into an AnimationClip, or into an error text and no clip. LoadFile reads the
 * file and passes its text to FromJsonText, which parses it and calls ParseClip; that in turn uses
 * ReadCurve and ReadEvent for the list entries. One animjson::Reader travels through all of them
 * and keeps the first error. The length has to be read before the events, whose times are checked
 * against it.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimJson.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct PropertyName {
    const char* Name;
    AnimatedProperty Property;
};

// Maps the JSON spelling to the enum. A new AnimatedProperty can't be used in clips until it has a
// row here.
const PropertyName kProperties[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerY},
    {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"active", AnimatedProperty::Active},
    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
    {"material._Color.r", AnimatedProperty::MaterialColorR},
    {"material._Color.g", AnimatedProperty::MaterialColorG},
    {"material._Color.b", AnimatedProperty::MaterialColorB},
    {"material._Color.a", AnimatedProperty::MaterialColorA},
};

// Reads path, property and keys in turn and assigns the curve only once all keys have passed.
bool ReadCurve(animjson::Reader& r, const nlohmann::json& j, const std::string& field, ClipCurve& out) {
    if (!j.is_object()) return r.Fail(field, "must be an object");
    if (!r.String(j, "path", field, out.Path, false)) return false;
    std::string prop;
    if (!r.String(j, "property", field, prop, true)) return false;
    bool found = false;
    for (auto& p : kProperties)
        if (prop == p.Name) {
            out.Property = p.Property;
            found = true;
        }
    if (!found) return r.Fail(field + ".property", "unknown property \"" + prop + "\"");
    std::string tangents = "linear";
    if (!r.String(j, "tangents", field, tangents, false)) return false;
    if (tangents != "linear" && tangents != "flat")
        return r.Fail(field + ".tangents", "must be linear or flat");
    const nlohmann::json* keys = r.Array(j, "keys", field);
    // A list of the wrong type has already recorded its error. Without one, a null pointer means
    // the key is absent, which the next check reports together with an empty list.
    if (!r.Error.empty()) return false;
    if (!keys || keys->empty()) return r.Fail(field + ".keys", "needs at least one key");
    std::vector<Keyframe> frames;
    std::vector<bool> explicitTangents;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        std::string kf = field + ".keys[" + std::to_string(i) + "]";
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return r.Fail(kf, "must be [time, value] or [time, value, in, out]");
        // The zeros stay as tangents for a key of two numbers. That is already the "flat" form, so
        // only "linear" needs more work below.
        float v[4] = {0, 0, 0, 0};
        for (size_t n = 0; n < k.size(); ++n) {
            if (!k[n].is_number() || !std::isfinite(k[n].get<double>()))
                return r.Fail(kf, "must hold numbers");
            v[n] = float(k[n].get<double>());
        }
        // Equal times are refused too, which keeps the time differences in the slopes below from
        // being zero.
        if (!frames.empty() && v[0] <= frames.back().time) return r.Fail(kf, "times must increase");
        frames.push_back(Keyframe(v[0], v[1], v[2], v[3]));
        explicitTangents.push_back(k.size() == 4);
    }
    // Gives each side of a key the slope to its neighbour, so both ends of a segment agree and it
    // runs straight. For keys [0, 0] and [1, 90] the first key's out and the second's in become
    // 90; the outer two tangents remain 0.
    if (tangents == "linear") {
        for (size_t i = 0; i < frames.size(); ++i) {
            // A key that brought its own tangents keeps them, even in a linear curve.
            if (explicitTangents[i]) continue;
            if (i > 0)
                frames[i].inTangent =
                    (frames[i].value - frames[i - 1].value) / (frames[i].time - frames[i - 1].time);
            if (i + 1 < frames.size())
                frames[i].outTangent =
                    (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time);
        }
    }
    out.Curve = AnimationCurve(std::move(frames));
    return true;
}

bool ReadEvent(animjson::Reader& r, const nlohmann::json& j, const std::string& field, float length,
               AnimationEvent& out) {
    if (!j.is_object()) return r.Fail(field, "must be an object");
    if (!r.Number(j, "time", field, out.Time, true)) return false;
    // Both ends are allowed: in a clip of length 1, events at 0 and at 1 are valid.
    if (out.Time < 0 || out.Time > length)
        return r.Fail(field + ".time", "must lie within the clip's length");
    if (!r.String(j, "function", field, out.FunctionName, true)) return false;
    if (out.FunctionName.empty()) return r.Fail(field + ".function", "must not be empty");
    // Counts the argument keys present. None is fine and leaves Argument at its default; an event
    // with both "int" and "bool" reaches 2 and is rejected below.
    int kinds = 0;
    if (auto it = j.find("int"); it != j.end()) {
        if (!it->is_number_integer()) return r.Fail(field + ".int", "must be a whole number");
        out.Argument = int(it->get<int64_t>());
        ++kinds;
    }
    if (auto it = j.find("float"); it != j.end()) {
        if (!it->is_number()) return r.Fail(field + ".float", "must be a number");
        out.Argument = float(it->get<double>());
        ++kinds;
    }
    if (auto it = j.find("string"); it != j.end()) {
        if (!it->is_string()) return r.Fail(field + ".string", "must be a text");
        out.Argument = it->get<std::string>();
        ++kinds;
    }
    if (auto it = j.find("bool"); it != j.end()) {
        if (!it->is_boolean()) return r.Fail(field + ".bool", "must be true or false");
        out.Argument = it->get<bool>();
        ++kinds;
    }
    if (kinds > 1) return r.Fail(field, "carries more than one argument");
    return true;
}

} // namespace

// The field is empty when the clip is the whole document, as in FromJsonText; otherwise it
// prefixes the paths in errors.
ClipResult ParseClip(const nlohmann::json& j, const std::string& source, const std::string& field) {
    animjson::Reader r{source, {}};
    auto clip = std::make_shared<AnimationClip>();
    if (!j.is_object()) {
        r.Fail(field.empty() ? "clip" : field, "must be an object");
        return {nullptr, r.Error};
    }
    // The chain stops at the first failure. Name and loop are optional and keep the defaults of
    // AnimationClip, while length is required.
    bool ok = r.String(j, "name", field, clip->Name, false) &&
              r.Number(j, "length", field, clip->Length, true) && r.Bool(j, "loop", field, clip->Loop);
    if (ok && !(clip->Length > 0)) ok = r.Fail(animjson::Join(field, "length"), "must be above 0");
    if (ok) {
        // A missing list is allowed and gives a clip without curves. A list of the wrong type also
        // comes back as null, so the error check after the block is what catches it.
        if (const auto* curves = r.Array(j, "curves", field)) {
            for (size_t i = 0; i < curves->size() && ok; ++i) {
                ClipCurve c;
                ok =
                    ReadCurve(r, (*curves)[i], animjson::Join(field, "curves[" + std::to_string(i) + "]"), c);
                if (ok) clip->Curves.push_back(std::move(c));
            }
        }
        ok = ok && r.Error.empty();
    }
    if (ok) {
        if (const auto* events = r.Array(j, "events", field)) {
            for (size_t i = 0; i < events->size() && ok; ++i) {
                AnimationEvent e;
                ok = ReadEvent(r, (*events)[i], animjson::Join(field, "events[" + std::to_string(i) + "]"),
                               clip->Length, e);
                if (ok) clip->Events.push_back(std::move(e));
            }
        }
        ok = ok && r.Error.empty();
    }
    // On failure the half-filled clip is dropped, so callers get either a complete clip or none.
    if (!ok) return {nullptr, r.Error};
    // Events may be written in any order. Times 0.5, 0.2, 0.5 become 0.2, 0.5, 0.5, with the two
    // equal ones still in file order.
    std::stable_sort(clip->Events.begin(), clip->Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    return {clip, {}};
}

ClipResult AnimationClip::FromJsonText(const std::string& text, const std::string& source) {
    // The false turns exceptions off: broken text yields a discarded value, tested on the next
    // line, instead of a throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return {nullptr, source + ": not valid JSON"};
    return ParseClip(j, source, "");
}

// The path doubles as the source name in errors. An empty file opens normally and then fails as
// invalid JSON.
ClipResult AnimationClip::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, path + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    return FromJsonText(ss.str(), path);
}

} // namespace engine
