#pragma once
// Stems of the ad analytics event names: stem, "_", a status or result
// member name, and (from the mediation wrapper) "_Mopub".
#include <cstdint>
#include <string_view>

namespace Tesselark::Quillgate {

enum class AdAnalyticEvents : int32_t {
    AD_INT_REQ = 0,
    AD_INT_SHOW = 1,
    AD_INT_TIMEOUT = 2,
    AD_REW_REQ = 3,
    AD_REW_SHOW = 4,
    AD_REW_TIMEOUT = 5,
    AD_BANNER_REQ = 6,
    AD_BANNER_SHOW = 7,
    AD_INT_START = 8,
    AD_REW_START = 9,
    AD_INT_START_FAIL = 10,
    AD_REW_START_FAIL = 11,
    AD_INT_OPP = 12,
    AD_REW_OPP = 13,
    AD_INT_EOPP = 14,
};

std::string_view NameOf(AdAnalyticEvents stem);

} // namespace Tesselark::Quillgate
