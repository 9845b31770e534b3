#pragma once
// What the SDK reports of one impression: where it ran, which line item
// served it, how exact its revenue is and, when the network discloses it, the
// publisher revenue (in the same unit as the line item's ECPM / 1000).
#include <optional>
#include <string>

namespace heist::sdk::mediation {

struct ImpressionData {
    std::string AdUnitId;
    std::string AdUnitName;
    // "Banner", "Fullscreen" or "Rewarded Video".
    std::string AdUnitFormat;
    std::string ImpressionId;
    std::string Currency = "USD";
    std::optional<double> PublisherRevenue;
    std::string AdGroupId;
    std::string AdGroupName;
    std::string AdGroupType;
    std::string Country;
    // "exact", "estimated", "publisher_defined" or "undisclosed".
    std::string Precision;
    std::string NetworkName;
};

} // namespace heist::sdk::mediation
