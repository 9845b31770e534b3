/*
 * Keeps the defaults object in a function-local slot; ResetStaticState destroys it, so pointers
 * taken earlier must not be used after that.
 */
#include "services/remote_config/RCDefaultValues.h"

#include <memory>

namespace ABTRConfig {
namespace {
std::unique_ptr<RCDefaultValues>& Slot() {
    static std::unique_ptr<RCDefaultValues> slot;
    return slot;
}
} // namespace

RCDefaultValues* RCDefaultValues::Instance() {
    if (!Slot()) Slot() = std::make_unique<RCDefaultValues>();
    return Slot().get();
}

void RCDefaultValues::ResetStaticState() {
    Slot().reset();
}

} // namespace ABTRConfig
