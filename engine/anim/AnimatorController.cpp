/*
 * Builds an AnimatorController from JSON and turns the names in it into indices, so that playback
 * needs no name lookups for states, transitions and conditions. LoadFile passes the text to
 * FromJsonText, which hands the parsed document to Parse. Parse reads parameters, then inline
 * clips, then layers, because each step looks up names gathered by the ones before. The first
 * error ends the work and comes back as text with a null controller, so a half-built controller
 * never gets out.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimJson.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

// Declared here for the inline clips in Parse; the signature has to match the definition or
// linking fails.
ClipResult ParseClip(const nlohmann::json& j, const std::string& source, const std::string& field);

// Exact, case-sensitive match that returns the position in States, or -1. Parse refuses duplicate
// names within a layer, so for loaded controllers the first match is the sole one.
int AnimatorLayer::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return int(i);
    return -1;
}

// The position returned also indexes the animator's own parameter values, so the order of
// Parameters must not change while an animator uses the controller.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == name) return int(i);
    return -1;
}

namespace {

using animjson::Join;
using animjson::Reader;

// Fills out from one JSON transition, or returns false with the reason in r.Error. Both the
// controller's parameters and the layer's state map must be complete by now, as names are resolved
// on the spot.
bool ReadTransition(Reader& r, const nlohmann::json& j, const std::string& field, const AnimatorController& c,
                    const std::map<std::string, int>& states, AnimatorTransition& out) {
    if (!j.is_object()) return r.Fail(field, "must be an object");
    std::string to;
    if (!r.String(j, "to", field, to, true)) return false;
    auto it = states.find(to);
    if (it == states.end()) return r.Fail(Join(field, "to"), "no state \"" + to + "\"");
    out.Destination = it->second;
    if (!r.Bool(j, "hasExitTime", field, out.HasExitTime) ||
        !r.Number(j, "exitTime", field, out.ExitTime, false) ||
        !r.Bool(j, "canTransitionToSelf", field, out.CanTransitionToSelf))
        return false;
    const nlohmann::json* conds = r.Array(j, "conditions", field);
    // A null array can mean an absent key or a malformed one; Error tells them apart. An absent
    // list is fine and leaves the transition without conditions.
    if (!r.Error.empty()) return false;
    if (!conds) return true;
    for (size_t i = 0; i < conds->size(); ++i) {
        const auto& cj = (*conds)[i];
        std::string cf = Join(field, "conditions[" + std::to_string(i) + "]");
        if (!cj.is_object()) return r.Fail(cf, "must be an object");
        AnimatorCondition cond;
        std::string param, mode;
        if (!r.String(cj, "parameter", cf, param, true) || !r.String(cj, "mode", cf, mode, true) ||
            !r.Number(cj, "threshold", cf, cond.Threshold, false))
            return false;
        // Stored as an index, which Animator uses on its parameter values without a range check.
        // An unknown name therefore has to fail here.
        cond.Parameter = c.FindParameter(param);
        if (cond.Parameter < 0) return r.Fail(Join(cf, "parameter"), "no parameter \"" + param + "\"");
        auto type = c.Parameters[size_t(cond.Parameter)].Type;
        using T = AnimatorControllerParameterType;
        using M = AnimatorConditionMode;
        if (mode == "If")
            cond.Mode = M::If;
        else if (mode == "IfNot")
            cond.Mode = M::IfNot;
        else if (mode == "Greater")
            cond.Mode = M::Greater;
        else if (mode == "Less")
            cond.Mode = M::Less;
        else if (mode == "Equals")
            cond.Mode = M::Equals;
        else if (mode == "NotEqual")
            cond.Mode = M::NotEqual;
        else
            return r.Fail(Join(cf, "mode"), "unknown mode \"" + mode + "\"");
        // Each mode reads one particular field of a parameter's value during playback, so the mode
        // must suit the type. Equals on a Float, for example, would compare the integer field,
        // which SetFloat never writes.
        bool fits = false;
        switch (cond.Mode) {
        case M::If:
            fits = type == T::Bool || type == T::Trigger;
            break;
        case M::IfNot:
            // A trigger is refused here, although If accepts one.
            fits = type == T::Bool;
            break;
        case M::Greater:
        case M::Less:
            fits = type == T::Float || type == T::Int;
            break;
        case M::Equals:
        case M::NotEqual:
            fits = type == T::Int;
            break;
        }
        if (!fits) return r.Fail(Join(cf, "mode"), mode + " does not apply to parameter \"" + param + "\"");
        out.Conditions.push_back(cond);
    }
    return true;
}

// Checks and converts the whole document. source appears in error messages, and baseDir is the
// folder for clips named by file.
ControllerResult Parse(const nlohmann::json& j, const std::string& source, const std::string& baseDir) {
    Reader r{source, {}};
    auto c = std::make_shared<AnimatorController>();
    // Captures the reader by reference, so it returns the error present at the time of the call.
    auto fail = [&] { return ControllerResult{nullptr, r.Error}; };
    if (!j.is_object()) {
        r.Fail("controller", "must be an object");
        return fail();
    }
    if (!r.String(j, "name", "", c->Name, false)) return fail();

    if (const auto* params = r.Array(j, "parameters", "")) {
        for (size_t i = 0; i < params->size(); ++i) {
            const auto& pj = (*params)[i];
            std::string pf = "parameters[" + std::to_string(i) + "]";
            if (!pj.is_object()) {
                r.Fail(pf, "must be an object");
                return fail();
            }
            AnimatorControllerParameter p;
            std::string type;
            if (!r.String(pj, "name", pf, p.Name, true) || !r.String(pj, "type", pf, type, true))
                return fail();
            // Looks through the parameters read so far, so the second of two equal names is the
            // one reported.
            if (c->FindParameter(p.Name) >= 0) {
                r.Fail(Join(pf, "name"), "\"" + p.Name + "\" is declared twice");
                return fail();
            }
            auto def = pj.find("default");
            if (type == "Float") {
                p.Type = AnimatorControllerParameterType::Float;
                if (!r.Number(pj, "default", pf, p.DefaultFloat, false)) return fail();
            } else if (type == "Int") {
                p.Type = AnimatorControllerParameterType::Int;
                if (def != pj.end()) {
                    // Stricter than a plain number: 1.5 and 2.0 are both refused, since JSON
                    // stores them as floating point.
                    if (!def->is_number_integer()) {
                        r.Fail(Join(pf, "default"), "must be a whole number");
                        return fail();
                    }
                    p.DefaultInt = int(def->get<int64_t>());
                }
            } else if (type == "Bool") {
                p.Type = AnimatorControllerParameterType::Bool;
                if (!r.Bool(pj, "default", pf, p.DefaultBool)) return fail();
            } else if (type == "Trigger") {
                // A default written for a trigger is not read.
                p.Type = AnimatorControllerParameterType::Trigger;
            } else {
                r.Fail(Join(pf, "type"), "unknown type \"" + type + "\"");
                return fail();
            }
            c->Parameters.push_back(p);
        }
    }
    // A malformed parameters entry skips the block above with a null pointer, and shows up just as
    // an error in the reader.
    if (!r.Error.empty()) return fail();

    // Holds the clips while parsing. States share ownership, so a clip that no state uses is freed
    // when Parse returns.
    std::map<std::string, std::shared_ptr<AnimationClip>> inlineClips;
    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_object()) {
            r.Fail("clips", "must be an object of clips by name");
            return fail();
        }
        for (auto& [name, cj] : it->items()) {
            ClipResult cr = ParseClip(cj, source, "clips." + name);
            // The clip parser reports through its own result and not through r, so fail() would
            // return an empty message here.
            if (!cr.Ok()) return {nullptr, cr.Error};
            // The key stands in for a missing name. States refer to a clip by this key, even when
            // the clip carries another name.
            if (cr.Clip->Name.empty()) cr.Clip->Name = name;
            inlineClips[name] = cr.Clip;
        }
    }

    const nlohmann::json* layers = r.Array(j, "layers", "");
    if (!r.Error.empty()) return fail();
    if (!layers || layers->empty()) {
        r.Fail("layers", "needs at least one layer");
        return fail();
    }
    for (size_t li = 0; li < layers->size(); ++li) {
        const auto& lj = (*layers)[li];
        std::string lf = "layers[" + std::to_string(li) + "]";
        if (!lj.is_object()) {
            r.Fail(lf, "must be an object");
            return fail();
        }
        AnimatorLayer layer;
        if (!r.String(lj, "name", lf, layer.Name, false)) return fail();
        const nlohmann::json* states = r.Array(lj, "states", lf);
        if (!r.Error.empty()) return fail();
        // Animator takes a layer's current state from States without a range check, so a layer
        // without states can't be let through.
        if (!states || states->empty()) {
            r.Fail(Join(lf, "states"), "needs at least one state");
            return fail();
        }
        // Maps state names to their positions for the default state and the transitions below.
        std::map<std::string, int> byName;
        for (size_t si = 0; si < states->size(); ++si) {
            const auto& sj = (*states)[si];
            std::string sf = Join(lf, "states[" + std::to_string(si) + "]");
            if (!sj.is_object()) {
                r.Fail(sf, "must be an object");
                return fail();
            }
            AnimatorState s;
            std::string clip, speedParam;
            if (!r.String(sj, "name", sf, s.Name, true) || !r.String(sj, "clip", sf, clip, false) ||
                !r.Number(sj, "speed", sf, s.Speed, false) ||
                !r.String(sj, "speedParameter", sf, speedParam, false))
                return fail();
            if (byName.count(s.Name)) {
                r.Fail(Join(sf, "name"), "state \"" + s.Name + "\" is declared twice");
                return fail();
            }
            if (!speedParam.empty()) {
                s.SpeedParameter = c->FindParameter(speedParam);
                // Playback multiplies the speed by the parameter's float value, so no other type
                // will do.
                if (s.SpeedParameter < 0 ||
                    c->Parameters[size_t(s.SpeedParameter)].Type != AnimatorControllerParameterType::Float) {
                    r.Fail(Join(sf, "speedParameter"), "no Float parameter \"" + speedParam + "\"");
                    return fail();
                }
            }
            if (!clip.empty()) {
                // An inline clip wins over a file of the same name; other names are taken as paths
                // under baseDir.
                if (auto ic = inlineClips.find(clip); ic != inlineClips.end()) {
                    s.Clip = ic->second;
                } else {
                    std::filesystem::path p = std::filesystem::path(baseDir) / clip;
                    ClipResult cr = AnimationClip::LoadFile(p.string());
                    if (!cr.Ok()) {
                        // Wraps the loader's message with the field and clip name, so the error
                        // points at the state that asked for the file.
                        r.Fail(Join(sf, "clip"), "\"" + clip + "\": " + cr.Error);
                        return fail();
                    }
                    s.Clip = cr.Clip;
                }
            }
            // The size before push_back is the index the state is about to get: 0 for the first, 1
            // for the second.
            byName[s.Name] = int(layer.States.size());
            layer.States.push_back(std::move(s));
        }
        std::string def;
        if (!r.String(lj, "defaultState", lf, def, false)) return fail();
        if (!def.empty()) {
            auto it = byName.find(def);
            if (it == byName.end()) {
                r.Fail(Join(lf, "defaultState"), "no state \"" + def + "\"");
                return fail();
            }
            // Without a defaultState key the field keeps its initial value.
            layer.DefaultState = it->second;
        }
        // Transitions take a second pass because they may lead to a state declared later: state 0
        // can name state 2, which byName knows just once the first pass is done.
        for (size_t si = 0; si < states->size(); ++si) {
            std::string sf = Join(lf, "states[" + std::to_string(si) + "]");
            const nlohmann::json* ts = r.Array((*states)[si], "transitions", sf);
            if (!r.Error.empty()) return fail();
            if (!ts) continue;
            for (size_t ti = 0; ti < ts->size(); ++ti) {
                AnimatorTransition t;
                if (!ReadTransition(r, (*ts)[ti], Join(sf, "transitions[" + std::to_string(ti) + "]"), *c,
                                    byName, t))
                    return fail();
                // si fits both lists, since each JSON state was either added in order or ended the
                // parse.
                layer.States[si].Transitions.push_back(std::move(t));
            }
        }
        // List order is kept because it is the priority: Animator takes the first transition that
        // holds, and tries these before the state's own.
        if (const auto* any = r.Array(lj, "anyStateTransitions", lf)) {
            for (size_t ti = 0; ti < any->size(); ++ti) {
                AnimatorTransition t;
                if (!ReadTransition(r, (*any)[ti],
                                    Join(lf, "anyStateTransitions[" + std::to_string(ti) + "]"), *c, byName,
                                    t))
                    return fail();
                layer.AnyStateTransitions.push_back(std::move(t));
            }
        }
        // Catches an anyStateTransitions entry of the wrong kind, which the block above skips as
        // null.
        if (!r.Error.empty()) return fail();
        c->Layers.push_back(std::move(layer));
    }
    return {c, {}};
}

} // namespace

ControllerResult AnimatorController::FromJsonText(const std::string& text, const std::string& source,
                                                  const std::string& baseDir) {
    // With exceptions turned off, a syntax error gives a discarded value that is turned into an
    // ordinary error result.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return {nullptr, source + ": not valid JSON"};
    return Parse(j, source, baseDir);
}

ControllerResult AnimatorController::LoadFile(const std::string& path) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, path + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    // The file's own folder becomes baseDir, so clip paths are relative to the controller file:
    // for anim/hero.json, walk.json means anim/walk.json.
    return FromJsonText(ss.str(), path, std::filesystem::path(path).parent_path().string());
}

} // namespace engine
