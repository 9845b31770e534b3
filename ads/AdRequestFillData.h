#pragma once
// What the ad layer knows of the ad an ad unit holds: how fast it loaded,
// which line item and network served it, how exact its revenue is and what
// it is estimated to be worth. Made by a load (when the unit has none) and
// replaced by every impression; a show reads the one present then.
//
// The line item name is expected to hold, from its first "_" on, pieces
// separated by "-": the fifth is the ECPM (revenue per thousand impressions)
// with "_" as decimal separator, the sixth the network. Writing
// lineItemName parses it against the precision and network already stored.
#include <cstdint>
#include <string>

namespace Tesselark::Quillgate {

class AdRequestFillData {
public:
    bool readyToUse = false;
    float responseTime = -1;
    float networkResponseTime = -1;
    std::string lineItemKey = "na";
    double rawRevenue = -1;
    std::string networkName = "na";
    std::string valueType = "na";
    int32_t formatIssue = 0;

    // 0 publisher_defined, 1 exact, 2 estimated, 3 anything else (exact case).
    int precision() const;
    bool isExact() const { return precision() == 1; }
    bool isUndisclosed() const { return precision() > 2; }
    int undisclosed() const { return isUndisclosed() ? 1 : 0; }
    // rawRevenue in units of 1e-5, rounded half to even (-1 gives -100000).
    int revenue() const;
    // rawRevenue when exact or undisclosed; the value parsed from the line item name otherwise.
    double estValue() const;
    float parsedEstValue() const { return _parsedEstValue; }

    const std::string& lineItemName() const { return _lineItemName; }
    void lineItemName(std::string name);

    void LogAll() const {}

private:
    std::string _lineItemName = "na";
    float _parsedEstValue = -1;
};

} // namespace Tesselark::Quillgate
