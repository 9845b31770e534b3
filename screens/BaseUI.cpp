/*
 * Guards a screen's lifecycle with two flags, each changed before the hooks run, so a hook that
 * calls the same method again returns at once instead of recursing.
 */
#include "screens/BaseUI.h"

#include "engine/core/GameObject.h"

namespace UI {

void BaseUI::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void BaseUI::Open(const std::any& parameters) {
    if (_isOpen) return;
    _isOpen = true;
    OnBeforeOpen(parameters);
    if (auto* go = GetGameObject()) go->SetActive(true);
    OnAfterOpen(parameters);
    Opened.Raise();
}

void BaseUI::Close() {
    if (!_isOpen) return;
    _isOpen = false;
    OnBeforeClose();
    if (auto* go = GetGameObject()) go->SetActive(false);
    OnAfterClose();
    Closed.Raise();
}

} // namespace UI
