/*
 * Puts a reward into quoted text without consulting IsValid, so a default one still gives its 0
 * and the blank.
 */
#include "ads/Reward.h"

namespace Tesselark::Quillgate {

std::string Reward::ToString() const {
    return "\"" + std::to_string(Amount) + " " + Label + "\"";
}

} // namespace Tesselark::Quillgate
