/*
 * Holds the process-wide settings object in a function-local static made on first use, so Current
 * has an object to return even after Set(nullptr).
 */
#include "services/remote_config/GameSettingsSeam.h"

namespace ABTRConfig {
namespace {

std::shared_ptr<GameSettingsSeam>& Slot() {
    static std::shared_ptr<GameSettingsSeam> slot = std::make_shared<GameSettingsSeam>();
    return slot;
}

} // namespace

GameSettingsSeam& GameSettingsSeam::Current() {
    return *Slot();
}

void GameSettingsSeam::Set(std::shared_ptr<GameSettingsSeam> settings) {
    Slot() = settings ? std::move(settings) : std::make_shared<GameSettingsSeam>();
}

} // namespace ABTRConfig
