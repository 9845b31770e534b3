/*
 * Turns the stored revenue and line item text into the figures and network name that get reported.
 * valueType steers everything: precision() maps it to a number, and both estValue() and the
 * lineItemName() setter branch on that number. Store valueType, rawRevenue and networkName before
 * writing the name, because the setter reads or overwrites them and does not run again when they
 * change.
 */
#include "ads/AdRequestFillData.h"

#include "engine/log/Log.h"
#include "engine/text/Text.h"
#include "services/QuillgateLogger.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Tesselark::Quillgate {
namespace {

// The pieces of the name from its first "_" on, split at every "-"; none without a "_".
std::optional<std::vector<std::string>> Pieces(const std::string& name) {
    size_t underscore = name.find('_');
    if (underscore == std::string::npos) return std::nullopt;
    std::vector<std::string> pieces;
    std::string rest = name.substr(underscore);
    size_t start = 0;
    while (true) {
        size_t dash = rest.find('-', start);
        pieces.push_back(rest.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return pieces;
}

void ReportFormatIssue(int32_t& formatIssue) {
    QuillgateLogger::LogError("AdRequestFillData", "Line item name format is wrong!!");
    formatIssue = 1;
}

} // namespace

int AdRequestFillData::precision() const {
    if (valueType == "publisher_defined") return 0;
    if (valueType == "exact") return 1;
    if (valueType == "estimated") return 2;
    return 3;
}

int AdRequestFillData::revenue() const {
    // 0.01234 scales to 1234, and a scaled 2.5 rounds to 2. The limit below is the largest float
    // under 2^31, so whatever passes it fits an int.
    float scaled = float(rawRevenue * 100000.0);
    // Outside int (or not a number) the conversion is undefined: such a
    // revenue is a bad report, and counts as none.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 2147483520.0f) {
        engine::Log::Warning("AdRequestFillData: publisher revenue {0} is out of range; counted as 0",
                             rawRevenue);
        return 0;
    }
    return int(std::nearbyint(scaled)); // the default rounding mode: halves to even
}

double AdRequestFillData::estValue() const {
    int p = precision();
    return p == 1 || p == 3 ? rawRevenue : double(_parsedEstValue);
}

void AdRequestFillData::lineItemName(std::string name) {
    _lineItemName = std::move(name);
    switch (precision()) {
    case 1: {
        // The default "na" counts as a name too: the line item supplies the network only when
        // networkName was stored as empty.
        if (!networkName.empty()) return;
        auto pieces = Pieces(_lineItemName);
        if (pieces && pieces->size() >= 6 && !(*pieces)[5].empty()) {
            networkName = (*pieces)[5];
            return;
        }
        if (engine::Text::Lower(_lineItemName).find("marketplace") != std::string::npos)
            networkName = "Mopub";
        ReportFormatIssue(formatIssue);
        return;
    }
    case 3:
        // With no disclosed revenue the -1 default must not survive, or estValue() and revenue()
        // would report a negative amount.
        rawRevenue = 0;
        networkName = "Undisclosed";
        return;
    default: {
        auto pieces = Pieces(_lineItemName);
        if (!pieces || pieces->size() < 5) {
            ReportFormatIssue(formatIssue);
            return;
        }
        // Example: "x_a-b-c-d-1_50-Net" gives the pieces "_a", "b", "c", "d", "1_50" and "Net";
        // "1_50" becomes 1.50, stored as 0.0015 per impression.
        std::string value = (*pieces)[4];
        std::replace(value.begin(), value.end(), '_', '.');
        std::optional<float> parsed = engine::Text::TryParseFloat(value);
        if (!parsed || !std::isfinite(*parsed)) {
            ReportFormatIssue(formatIssue);
            return;
        }
        // Stored before the network is looked at, so the estimate holds even when the sixth piece
        // is absent.
        _parsedEstValue = *parsed / 1000.0f;
        if (!networkName.empty()) return;
        if (pieces->size() < 6 || (*pieces)[5].empty()) {
            ReportFormatIssue(formatIssue);
            return;
        }
        networkName = (*pieces)[5];
        return;
    }
    }
}

} // namespace Tesselark::Quillgate
