/*
 * Builds the records of a cross-promotion action and turns them into JSON and back. An action
 * carries a type and a meta; a request adds a placement, and a click adds data that holds a
 * strategy and a campaign. ToJson works from the outside in, calling the nested records' own
 * ToJson, while FromJson names the same keys for ReadRecord and returns its error value. A key
 * must therefore be spelled alike in both methods of a record.
 */
#include "services/crosspromotion/CrossPromotionActions.h"

#include "services/crosspromotion/CrossPromotionJson.h"

namespace Tesselark::Quillgate {

using CrossPromotionJson::F;
using CrossPromotionJson::Fields;
using CrossPromotionJson::ReadRecord;

// Parameters follow the order of the keys in ToJson. Many neighbours are plain strings, the first
// four for example, so two swapped arguments would compile and end up under each other's keys.
CrossPromotionActionMeta::CrossPromotionActionMeta(std::string udid_, std::string platform_,
                                                   std::string advertising_id_, std::string bundle_id_,
                                                   int32_t session_id_, std::string sdk_version_,
                                                   std::string os_version_, std::string device_,
                                                   std::string connection_type_, std::string app_version_,
                                                   int32_t app_build_, std::string engine_version_,
                                                   int64_t client_ts_)
    : udid(std::move(udid_)), platform(std::move(platform_)), advertising_id(std::move(advertising_id_)),
      bundle_id(std::move(bundle_id_)), session_id(session_id_), sdk_version(std::move(sdk_version_)),
      os_version(std::move(os_version_)), device(std::move(device_)),
      connection_type(std::move(connection_type_)), app_version(std::move(app_version_)),
      app_build(app_build_), engine_version(std::move(engine_version_)), client_ts(client_ts_) {}

// Replaces three of the thirteen values and keeps the other ten, so one meta object can be reused.
// A call with 7, "wifi" and 3000000000 leaves udid and app_build as constructed.
void CrossPromotionActionMeta::SetValues(int32_t session_id_, const std::string& connection_type_,
                                         int64_t client_ts_) {
    session_id = session_id_;
    connection_type = connection_type_;
    client_ts = client_ts_;
}

nlohmann::ordered_json CrossPromotionActionMeta::ToJson() const {
    // ordered_json keeps keys in insertion order, so udid comes first and client_ts last; plain
    // json would sort them and put advertising_id first. Reordering these lines changes the text
    // that is written.
    nlohmann::ordered_json j;
    j["udid"] = udid;
    j["platform"] = platform;
    j["advertising_id"] = advertising_id;
    j["bundle_id"] = bundle_id;
    j["session_id"] = session_id;
    j["sdk_version"] = sdk_version;
    j["os_version"] = os_version;
    j["device"] = device;
    j["connection_type"] = connection_type;
    j["app_version"] = app_version;
    j["app_build"] = app_build;
    j["engine_version"] = engine_version;
    j["client_ts"] = client_ts;
    return j;
}

CrossPromotionError CrossPromotionActionMeta::FromJson(const nlohmann::json& json,
                                                       CrossPromotionActionMeta& out) {
    return ReadRecord(json, out, [&](CrossPromotionActionMeta& r) {
        // A field added to ToJson needs an entry here too, or it is written but not read back.
        return Fields(
            json, F("udid", r.udid), F("platform", r.platform), F("advertising_id", r.advertising_id),
            F("bundle_id", r.bundle_id), F("session_id", r.session_id), F("sdk_version", r.sdk_version),
            F("os_version", r.os_version), F("device", r.device), F("connection_type", r.connection_type),
            F("app_version", r.app_version), F("app_build", r.app_build),
            F("engine_version", r.engine_version), F("client_ts", r.client_ts));
    });
}

CrossPromotionActionPlacement::CrossPromotionActionPlacement(std::string placement_type_)
    : placement_type(std::move(placement_type_)) {}

nlohmann::ordered_json CrossPromotionActionPlacement::ToJson() const {
    nlohmann::ordered_json j;
    j["placement_type"] = placement_type;
    return j;
}

CrossPromotionError CrossPromotionActionPlacement::FromJson(const nlohmann::json& json,
                                                            CrossPromotionActionPlacement& out) {
    return ReadRecord(json, out, [&](CrossPromotionActionPlacement& r) {
        return Fields(json, F("placement_type", r.placement_type));
    });
}

CrossPromotionActionStrategy::CrossPromotionActionStrategy(std::string id_, std::string version_)
    : id(std::move(id_)), version(std::move(version_)) {}

// Replaces id and version together, so a new id is not left paired with the previous strategy's
// version.
void CrossPromotionActionStrategy::SetData(const std::string& id_, const std::string& version_) {
    id = id_;
    version = version_;
}

nlohmann::ordered_json CrossPromotionActionStrategy::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["version"] = version;
    return j;
}

CrossPromotionError CrossPromotionActionStrategy::FromJson(const nlohmann::json& json,
                                                           CrossPromotionActionStrategy& out) {
    return ReadRecord(json, out, [&](CrossPromotionActionStrategy& r) {
        return Fields(json, F("id", r.id), F("version", r.version));
    });
}

// Same shape as the strategy record but a separate type, so the two cannot be swapped by accident
// in the action data's constructor.
CrossPromotionActionCampaign::CrossPromotionActionCampaign(std::string id_, std::string version_)
    : id(std::move(id_)), version(std::move(version_)) {}

void CrossPromotionActionCampaign::SetData(const std::string& id_, const std::string& version_) {
    id = id_;
    version = version_;
}

nlohmann::ordered_json CrossPromotionActionCampaign::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["version"] = version;
    return j;
}

CrossPromotionError CrossPromotionActionCampaign::FromJson(const nlohmann::json& json,
                                                           CrossPromotionActionCampaign& out) {
    return ReadRecord(json, out, [&](CrossPromotionActionCampaign& r) {
        return Fields(json, F("id", r.id), F("version", r.version));
    });
}

// The nested records are taken by value and moved in, so the data keeps its own copies and later
// SetData calls on the caller's objects do not reach it.
CrossPromotionActionData::CrossPromotionActionData(std::string req_id_,
                                                   CrossPromotionActionStrategy strategy_,
                                                   CrossPromotionActionCampaign campaign_)
    : req_id(std::move(req_id_)), strategy(std::move(strategy_)), campaign(std::move(campaign_)) {}

nlohmann::ordered_json CrossPromotionActionData::ToJson() const {
    nlohmann::ordered_json j;
    j["req_id"] = req_id;
    j["strategy"] = strategy.ToJson();
    j["campaign"] = campaign.ToJson();
    return j;
}

CrossPromotionError CrossPromotionActionData::FromJson(const nlohmann::json& json,
                                                       CrossPromotionActionData& out) {
    return ReadRecord(json, out, [&](CrossPromotionActionData& r) {
        return Fields(json, F("req_id", r.req_id), F("strategy", r.strategy), F("campaign", r.campaign));
    });
}

// The action owns its meta: SetValues on the caller's copy afterwards does not change an action
// already built.
CrossPromotionAction::CrossPromotionAction(std::string type_, CrossPromotionActionMeta meta_)
    : type(std::move(type_)), meta(std::move(meta_)) {}

nlohmann::ordered_json CrossPromotionAction::ToJson() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["meta"] = meta.ToJson();
    return j;
}

CrossPromotionError CrossPromotionAction::FromJson(const nlohmann::json& json, CrossPromotionAction& out) {
    return ReadRecord(json, out, [&](CrossPromotionAction& r) {
        // Only the two shared keys are named here, so a placement or data object in the JSON does
        // not reach this record.
        return Fields(json, F("type", r.type), F("meta", r.meta));
    });
}

CrossPromotionRequestAction::CrossPromotionRequestAction(std::string type_, CrossPromotionActionMeta meta_,
                                                         CrossPromotionActionPlacement placement_)
    : CrossPromotionAction(std::move(type_), std::move(meta_)), placement(std::move(placement_)) {}

nlohmann::ordered_json CrossPromotionRequestAction::ToJson() const {
    // The qualified call writes type and meta first; without the qualifier the method would call
    // itself. Keys come out as type, meta, placement.
    nlohmann::ordered_json j = CrossPromotionAction::ToJson();
    j["placement"] = placement.ToJson();
    return j;
}

CrossPromotionError CrossPromotionRequestAction::FromJson(const nlohmann::json& json,
                                                          CrossPromotionRequestAction& out) {
    return ReadRecord(json, out, [&](CrossPromotionRequestAction& r) {
        // The base FromJson is not used, so type and meta are listed again. A new field shared by
        // all actions goes once into the base ToJson but into three FromJson lists.
        return Fields(json, F("type", r.type), F("meta", r.meta), F("placement", r.placement));
    });
}

CrossPromotionClickAction::CrossPromotionClickAction(std::string type_, CrossPromotionActionMeta meta_,
                                                     CrossPromotionActionData data_)
    : CrossPromotionAction(std::move(type_), std::move(meta_)), data(std::move(data_)) {}

nlohmann::ordered_json CrossPromotionClickAction::ToJson() const {
    // As in the request action, so a click comes out as type, meta, data, with strategy and
    // campaign one level down inside data.
    nlohmann::ordered_json j = CrossPromotionAction::ToJson();
    j["data"] = data.ToJson();
    return j;
}

CrossPromotionError CrossPromotionClickAction::FromJson(const nlohmann::json& json,
                                                        CrossPromotionClickAction& out) {
    return ReadRecord(json, out, [&](CrossPromotionClickAction& r) {
        // data is read as a whole record, so req_id belongs inside "data", not beside "type".
        return Fields(json, F("type", r.type), F("meta", r.meta), F("data", r.data));
    });
}

} // namespace Tesselark::Quillgate
