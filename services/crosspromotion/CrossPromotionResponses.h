/*
 * Value records for the service's answers, convertible to and from JSON and comparable by content.
 * A common base holds the status and request id; the fill adds three nested records, and the error
 * adds a code and a message. The caller chooses the type to read, as no function here picks one
 * from the status.
 */
#pragma once
// What the cross-promotion service answers: a fill with the campaign to show,
// or an error. Made empty and filled by reading.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Tesselark::Quillgate {

using CrossPromotionError = std::optional<std::string>;

class CrossPromotionResponseProject {
public:
    CrossPromotionResponseProject() = default;
    CrossPromotionResponseProject(std::string store_url, std::string bundle_id);

    nlohmann::ordered_json ToJson() const;
    // Returns an empty optional on success and the error text otherwise. The signature also lets
    // CrossPromotionJson::Read treat the type as a nested record.
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionResponseProject& out);
    bool operator==(const CrossPromotionResponseProject&) const = default;

    std::string store_url;
    std::string bundle_id;
};

class CrossPromotionResponseCampaign {
public:
    // ReadRecord default-constructs a record before filling it, so each type read that way needs
    // this constructor.
    CrossPromotionResponseCampaign() = default;
    CrossPromotionResponseCampaign(std::string id, std::string version, std::string image_url);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionResponseCampaign& out);
    bool operator==(const CrossPromotionResponseCampaign&) const = default;

    std::string id;
    std::string version;
    std::string image_url;
};

class CrossPromotionResponseStrategy {
public:
    CrossPromotionResponseStrategy() = default;
    CrossPromotionResponseStrategy(std::string id, std::string version);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionResponseStrategy& out);
    bool operator==(const CrossPromotionResponseStrategy&) const = default;

    std::string id;
    std::string version;
};

class CrossPromotionResponse {
public:
    CrossPromotionResponse() = default;
    CrossPromotionResponse(std::string status, std::string req_id);
    // Allows deletion through a base pointer. Declaring it also suppresses the implicit move
    // operations, so moving a response copies status and req_id, while the members added by a
    // derived class can still be moved.
    virtual ~CrossPromotionResponse() = default;

    // Not virtual: through a base reference only status and req_id are written, even for a fill or
    // an error.
    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionResponse& out);
    bool operator==(const CrossPromotionResponse&) const = default;

    std::string status;
    std::string req_id;
};

class CrossPromotionFillResponse : public CrossPromotionResponse {
public:
    CrossPromotionFillResponse() = default;
    CrossPromotionFillResponse(std::string status, std::string req_id, CrossPromotionResponseProject project,
                               CrossPromotionResponseCampaign campaign,
                               CrossPromotionResponseStrategy strategy);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionFillResponse& out);
    // Equality covers the base fields and, through their own comparisons, the three nested
    // records.
    bool operator==(const CrossPromotionFillResponse&) const = default;

    CrossPromotionResponseProject project;
    CrossPromotionResponseCampaign campaign;
    CrossPromotionResponseStrategy strategy;
};

class CrossPromotionErrorResponse : public CrossPromotionResponse {
public:
    CrossPromotionErrorResponse() = default;
    CrossPromotionErrorResponse(std::string status, std::string req_id, std::string code,
                                std::string message);

    nlohmann::ordered_json ToJson() const;
    static CrossPromotionError FromJson(const nlohmann::json& json, CrossPromotionErrorResponse& out);
    bool operator==(const CrossPromotionErrorResponse&) const = default;

    // Held as text, so an answer with a numeric code is refused with "code: expected a string".
    std::string code;
    std::string message;
};

} // namespace Tesselark::Quillgate
