#pragma once
// The consent holder type; its Status is what the consent service reports.
namespace Tesselark::Quillgate {

class Consent {
public:
    enum class Status { Unknown = 0, Denied = 1, DoNotTrack = 2, PotentialWhitelist = 3, Consented = 4 };
};

} // namespace Tesselark::Quillgate
