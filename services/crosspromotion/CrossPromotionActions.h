/*
 * Value records that convert to and from JSON and compare by content. An action is a type plus a
 * block of client metadata, and each of the two derived actions adds one part: a placement for a
 * request, or a request id with strategy and campaign for a click. The static FromJson functions
 * report failure as an optional text instead of throwing it to the caller as a result type of
 * their own. The conversions are not virtual, so the type through which an action is handled
 * decides which of its fields take part.
 */
#pragma once
// What a client sends the cross-promotion service: a request for a house ad
// and the report of a click on one.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Tesselark::Quillgate {

using CrossPromotionError = std::optional<std::string>;

// One block of client metadata, carried by value inside each action, so changing one action's copy
// leaves the others alone.
class CrossPromotionActionMeta {
public:
    CrossPromotionActionMeta() = default;
    // The parameters follow the declaration order of the fields. Many neighbours are plain
    // strings, so two swapped arguments still compile and land in the wrong fields.
    CrossPromotionActionMeta(std::string udid, std::string platform, std::string advertising_id,
                             std::string bundle_id, int32_t session_id, std::string sdk_version,
                             std::string os_version, std::string device, std::string connection_type,
                             std::string app_version, int32_t app_build, std::string engine_version,
                             int64_t client_ts);

    // The three fields that change per request.
    void SetValues(int32_t session_id, const std::string& connection_type, int64_t client_ts);

    // ordered_json keeps keys in the order they are inserted, where nlohmann::json would sort them
    // by name. Parsing has no need of that order, so FromJson takes the plain type.
    nlohmann::ordered_json ToJson() const;
    // This signature is what lets CrossPromotionJson::Read accept the type as a nested record; its
    // requires clause checks for exactly this return type.
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionActionMeta& out);
    // Compares every field, client_ts included, so two blocks that differ only in their time stamp
    // are unequal.
    bool operator==(const CrossPromotionActionMeta&) const = default;

    std::string udid;
    std::string platform;
    std::string advertising_id;
    std::string bundle_id;
    int32_t session_id = 0;
    std::string sdk_version;
    std::string os_version;
    std::string device;
    std::string connection_type;
    std::string app_version;
    int32_t app_build = 0;
    std::string engine_version;
    int64_t client_ts = 0; // client time stamp
};

class CrossPromotionActionPlacement {
public:
    CrossPromotionActionPlacement() = default;
    // Explicit, so a bare string never turns into a placement unnoticed.
    explicit CrossPromotionActionPlacement(std::string placement_type);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionActionPlacement& out);
    bool operator==(const CrossPromotionActionPlacement&) const = default;

    std::string placement_type;
};

// Strategy and campaign of a click share one shape.
class CrossPromotionActionStrategy {
public:
    CrossPromotionActionStrategy() = default;
    CrossPromotionActionStrategy(std::string id, std::string version);
    void SetData(const std::string& id, const std::string& version);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionActionStrategy& out);
    bool operator==(const CrossPromotionActionStrategy&) const = default;

    std::string id;
    std::string version;
};

// A type of its own although its fields match the strategy's: passing a strategy object where a
// campaign is expected does not compile.
class CrossPromotionActionCampaign {
public:
    CrossPromotionActionCampaign() = default;
    CrossPromotionActionCampaign(std::string id, std::string version);
    void SetData(const std::string& id, const std::string& version);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionActionCampaign& out);
    bool operator==(const CrossPromotionActionCampaign&) const = default;

    std::string id;
    std::string version;
};

// The values here have counterparts of the same name in CrossPromotionFillResponse: req_id, and
// the id and version of both strategy and campaign. The fill's project and image_url have no place
// in a click.
class CrossPromotionActionData {
public:
    CrossPromotionActionData() = default;
    CrossPromotionActionData(std::string req_id, CrossPromotionActionStrategy strategy,
                             CrossPromotionActionCampaign campaign);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionActionData& out);
    bool operator==(const CrossPromotionActionData&) const = default;

    std::string req_id;
    CrossPromotionActionStrategy strategy;
    CrossPromotionActionCampaign campaign;
};

class CrossPromotionAction {
public:
    CrossPromotionAction() = default;
    CrossPromotionAction(std::string type, CrossPromotionActionMeta meta);
    // Virtual so that a derived action may be deleted through a pointer to this base.
    virtual ~CrossPromotionAction() = default;

    // Not virtual: called through a CrossPromotionAction reference, this version runs even when
    // the object is a request or a click.
    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionAction& out);
    bool operator==(const CrossPromotionAction&) const = default;

    std::string type;
    CrossPromotionActionMeta meta;
};

class CrossPromotionRequestAction : public CrossPromotionAction {
public:
    CrossPromotionRequestAction() = default;
    CrossPromotionRequestAction(std::string type, CrossPromotionActionMeta meta,
                                CrossPromotionActionPlacement placement);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionRequestAction& out);
    // The defaulted comparison takes in the base part first, so type and meta must match as well
    // as the placement.
    bool operator==(const CrossPromotionRequestAction&) const = default;

    CrossPromotionActionPlacement placement;
};

class CrossPromotionClickAction : public CrossPromotionAction {
public:
    CrossPromotionClickAction() = default;
    CrossPromotionClickAction(std::string type, CrossPromotionActionMeta meta, CrossPromotionActionData data);

    nlohmann::ordered_json ToJson() const;
    // Hides the base's FromJson of the same name, so the class named in the call selects which
    // record is read.
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionClickAction& out);
    bool operator==(const CrossPromotionClickAction&) const = default;

    CrossPromotionActionData data;
};

} // namespace Tesselark::Quillgate
