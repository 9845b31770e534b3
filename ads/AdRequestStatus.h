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

} // namespace Tesselark::Quillgate
