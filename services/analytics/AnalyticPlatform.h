#pragma once
// The outside analytics services an event can be sent to.
namespace Tesselark::Quillgate {

enum class AnalyticPlatform : int { GameAnalytics = 0, Firebase = 1, Facebook = 2 };

} // namespace Tesselark::Quillgate
