/*
 * Builds, writes and reads the service's answers. Each ToJson inserts its keys by hand, and the
 * matching FromJson lists the same keys for Fields, so a new field has to be added to both. Nested
 * records go through their own pair of functions. ReadRecord works on a fresh record and replaces
 * out only after all the listed fields have been read, so a failed read leaves out as it was.
 */
#include "services/crosspromotion/CrossPromotionResponses.h"

#include "services/crosspromotion/CrossPromotionJson.h"

namespace Tesselark::Quillgate {

using CrossPromotionJson::F;
using CrossPromotionJson::Fields;
using CrossPromotionJson::ReadRecord;

// Parameters are taken by value and moved on, so a temporary string is not copied. The trailing
// underscore keeps them distinct from the fields they initialise.
CrossPromotionResponseProject::CrossPromotionResponseProject(std::string store_url_, std::string bundle_id_)
    : store_url(std::move(store_url_)), bundle_id(std::move(bundle_id_)) {}

nlohmann::ordered_json CrossPromotionResponseProject::ToJson() const {
    nlohmann::ordered_json j;
    // The order of these insertions is the order of the keys in the output, since ordered_json
    // does not sort.
    j["store_url"] = store_url;
    j["bundle_id"] = bundle_id;
    return j;
}

CrossPromotionError CrossPromotionResponseProject::FromJson(const nlohmann::json& json,
                                                            CrossPromotionResponseProject& out) {
    // Capturing json by reference is fine because ReadRecord runs the lambda before it returns. An
    // empty object reads successfully and yields empty strings, replacing whatever out held
    // before.
    return ReadRecord(json, out, [&](CrossPromotionResponseProject& r) {
        return Fields(json, F("store_url", r.store_url), F("bundle_id", r.bundle_id));
    });
}

CrossPromotionResponseCampaign::CrossPromotionResponseCampaign(std::string id_, std::string version_,
                                                               std::string image_url_)
    : id(std::move(id_)), version(std::move(version_)), image_url(std::move(image_url_)) {}

nlohmann::ordered_json CrossPromotionResponseCampaign::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["version"] = version;
    j["image_url"] = image_url;
    return j;
}

CrossPromotionError CrossPromotionResponseCampaign::FromJson(const nlohmann::json& json,
                                                             CrossPromotionResponseCampaign& out) {
    return ReadRecord(json, out, [&](CrossPromotionResponseCampaign& r) {
        // Fields stops reading at the first error. With {"id": "a", "version": 3} the id is read,
        // version gives "version: expected a string", and image_url is not looked at.
        return Fields(json, F("id", r.id), F("version", r.version), F("image_url", r.image_url));
    });
}

CrossPromotionResponseStrategy::CrossPromotionResponseStrategy(std::string id_, std::string version_)
    : id(std::move(id_)), version(std::move(version_)) {}

nlohmann::ordered_json CrossPromotionResponseStrategy::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["version"] = version;
    return j;
}

CrossPromotionError CrossPromotionResponseStrategy::FromJson(const nlohmann::json& json,
                                                             CrossPromotionResponseStrategy& out) {
    return ReadRecord(json, out, [&](CrossPromotionResponseStrategy& r) {
        // Both fields are optional to the reader, so a caller that depends on an id has to test
        // for an empty one.
        return Fields(json, F("id", r.id), F("version", r.version));
    });
}

CrossPromotionResponse::CrossPromotionResponse(std::string status_, std::string req_id_)
    : status(std::move(status_)), req_id(std::move(req_id_)) {}

nlohmann::ordered_json CrossPromotionResponse::ToJson() const {
    nlohmann::ordered_json j;
    j["status"] = status;
    j["req_id"] = req_id;
    return j;
}

CrossPromotionError CrossPromotionResponse::FromJson(const nlohmann::json& json,
                                                     CrossPromotionResponse& out) {
    // Unknown keys are ignored, so a fill or an error answer can also be read as this base type to
    // obtain just its status and req_id.
    return ReadRecord(json, out, [&](CrossPromotionResponse& r) {
        return Fields(json, F("status", r.status), F("req_id", r.req_id));
    });
}

CrossPromotionFillResponse::CrossPromotionFillResponse(std::string status_, std::string req_id_,
                                                       CrossPromotionResponseProject project_,
                                                       CrossPromotionResponseCampaign campaign_,
                                                       CrossPromotionResponseStrategy strategy_)
    : CrossPromotionResponse(std::move(status_), std::move(req_id_)), project(std::move(project_)),
      campaign(std::move(campaign_)), strategy(std::move(strategy_)) {}

nlohmann::ordered_json CrossPromotionFillResponse::ToJson() const {
    // The qualified call starts the object with status and req_id, so they precede the nested
    // records. Without the qualifier this function would call itself.
    nlohmann::ordered_json j = CrossPromotionResponse::ToJson();
    j["project"] = project.ToJson();
    j["campaign"] = campaign.ToJson();
    j["strategy"] = strategy.ToJson();
    return j;
}

CrossPromotionError CrossPromotionFillResponse::FromJson(const nlohmann::json& json,
                                                         CrossPromotionFillResponse& out) {
    return ReadRecord(json, out, [&](CrossPromotionFillResponse& r) {
        // The base fields are named again because the base's FromJson is not called here; a field
        // added to CrossPromotionResponse must be added to this list too. Errors in nested records
        // carry their path: {"project": {"store_url": 5}} gives "project.store_url: expected a
        // string". The value of status is not examined, so an answer without the nested records
        // still reads, leaving them empty.
        return Fields(json, F("status", r.status), F("req_id", r.req_id), F("project", r.project),
                      F("campaign", r.campaign), F("strategy", r.strategy));
    });
}

CrossPromotionErrorResponse::CrossPromotionErrorResponse(std::string status_, std::string req_id_,
                                                         std::string code_, std::string message_)
    : CrossPromotionResponse(std::move(status_), std::move(req_id_)), code(std::move(code_)),
      message(std::move(message_)) {}

nlohmann::ordered_json CrossPromotionErrorResponse::ToJson() const {
    // Same pattern as the fill: the base keys first, then the two that describe the error.
    nlohmann::ordered_json j = CrossPromotionResponse::ToJson();
    j["code"] = code;
    j["message"] = message;
    return j;
}

CrossPromotionError CrossPromotionErrorResponse::FromJson(const nlohmann::json& json,
                                                          CrossPromotionErrorResponse& out) {
    return ReadRecord(json, out, [&](CrossPromotionErrorResponse& r) {
        // Repeats the base fields for the same reason as the fill's reader, so all four are read
        // into one record and accepted or refused together.
        return Fields(json, F("status", r.status), F("req_id", r.req_id), F("code", r.code),
                      F("message", r.message));
    });
}

} // namespace Tesselark::Quillgate
