#pragma once
// Where one ad unit's request stands; analytics event names use the member names.
#include <cstdint>
#include <string_view>

namespace Tesselark::Quillgate {

enum class AdRequestStatus : int32_t {
    NONE = 0,       // nothing requested, or the record was reset
    REQUESTING = 1, // a routine owns the ad unit and waits or has asked the SDK
    NO_FILL = 2,    // the SDK answered that no ad was available
    FILLED = 3,     // the SDK loaded an ad
    ERROR = 4,      // the request failed for another reason
};

std::string_view NameOf(AdRequestStatus status);
// Whether a failed request's error text is the SDK's "no ad to give" (NO_FILL)
// rather than a fault (ERROR); the SDK's case varies.
bool IsNoFill(std::string_view error);

} // namespace Tesselark::Quillgate
