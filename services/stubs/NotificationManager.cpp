/*
 * Pairs an event with a remembered flag, so that handlers learn of the start whether they
 * subscribe before or after it.
 */
#include "services/stubs/NotificationManager.h"

namespace Tesselark::Quillgate::Production {

void NotificationManager::Initialize() {
    // Set before the raise, so a handler that asks IsInitialized() already gets true.
    _isInitialized = true;
    _initialized.Raise();
}

engine::Subscription NotificationManager::SubscribeInitialized(std::function<void()> handler) {
    auto s = _initialized.Attach(handler);
    if (_isInitialized && handler) handler();
    return s;
}

void NotificationManager::UnsubscribeInitialized(engine::Subscription subscription) {
    _initialized.Detach(subscription);
}

void NotificationManager::ResetStaticState() {
    _isInitialized = false;
    _initialized.Clear();
}

} // namespace Tesselark::Quillgate::Production
