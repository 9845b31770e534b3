/*
 * Supplies the looks and animator controllers of one minigame: outfit colours, primitive shapes
 * and controllers loaded by name. RigController differs from the plain Controller in that it edits
 * the clips' JSON before loading, writing the caller's vault value over marker numbers.
 */
#include "content/minigames/DodgeThief/DodgeThiefArt.h"

#include "engine/log/Log.h"
#include "engine/net/File.h"
#include "services/boot/ContentPath.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace heist::content::dodgethief {

// Only item 1 gives the second outfit; any other number, negative ones too, gives the first. The
// reference is to static data and stays valid.
const Outfit& OutfitOf(int item) {
    static const Outfit outfits[] = {
        {{0.16f, 0.18f, 0.3f, 1.0f}, {0.85f, 0.18f, 0.2f, 1.0f}, {0.05f, 0.05f, 0.07f, 1.0f}},
        {{0.45f, 0.2f, 0.6f, 1.0f}, {1.0f, 0.78f, 0.2f, 1.0f}, {0.1f, 0.05f, 0.15f, 1.0f}},
    };
    return outfits[item == 1 ? 1 : 0];
}

engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler, bool lit) {
    art::ShapeStyle style;
    style.material.shading = lit ? art::Shading::Lit : art::Shading::Unlit;
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                      style);
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    return art::Controller(Owner, name);
}

namespace {
// Looks for pairs of numbers whose second is 1000 or -1000. The sign is not kept: with vault 3.5,
// [0.2, -1000] becomes [0.2, 3.5].
void SetMarkers(nlohmann::json& node, float vault) {
    if (node.is_array() && node.size() == 2 && node[0].is_number() && node[1].is_number()) {
        double v = node[1].get<double>();
        if (std::fabs(std::fabs(v) - 1000.0) < 1e-3) node[1] = vault;
        return;
    }
    if (node.is_array() || node.is_object())
        for (auto& child : node)
            SetMarkers(child, vault);
}
} // namespace

std::shared_ptr<engine::AnimatorController> RigController(const std::string& name, float vault) {
    std::string file = std::string("minigames/") + Owner + "/anim/" + name + ".controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        engine::Log::Error("DodgeThief: the rig controller {0} is missing", file);
        return nullptr;
    }
    auto text = engine::File::ReadAllText(*path);
    // Exceptions are off, so bad text gives a discarded value. A failed read is parsed as empty
    // text and ends in the same error and null return.
    auto doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error("DodgeThief: {0}: is not JSON", *path);
        return nullptr;
    }
    if (auto clips = doc.find("clips"); clips != doc.end()) SetMarkers(*clips, vault);
    auto result = engine::AnimatorController::FromJsonText(doc.dump(), *path);
    if (!result.Ok()) {
        engine::Log::Error("DodgeThief: {0}", result.Error);
        return nullptr;
    }
    return result.Controller;
}

} // namespace heist::content::dodgethief
