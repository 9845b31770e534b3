#pragma once
// The base of every screen: initialised once, then opened (with an optional
// parameter object) and closed any number of times. Each opening runs
// OnBeforeOpen, activates the screen's object (its enable callbacks, and on
// the first activation its creation callbacks, run inside that step), runs
// OnAfterOpen and raises Opened; each closing mirrors it. Opening an open
// screen or closing a closed one does nothing at all: no hook, no event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <any>

namespace UI {

class BaseUI : public engine::Component {
public:
    engine::Event<> Opened;
    engine::Event<> Closed;

    // True from the start of an opening to the start of the next closing.
    bool IsOpen() const { return _isOpen; }
    bool IsInitialized() const { return _isInitialized; }

    // Once; later calls do nothing.
    void Initialize();
    // `parameters` (empty for none) reaches both opening hooks unchanged.
    void Open(const std::any& parameters = {});
    void Close();

protected:
    virtual void OnInitialize() {}
    virtual void OnBeforeOpen(const std::any& parameters) = 0;
    virtual void OnAfterOpen(const std::any& parameters) = 0;
    virtual void OnBeforeClose() = 0;
    virtual void OnAfterClose() = 0;

private:
    bool _isOpen = false;
    bool _isInitialized = false;
};

} // namespace UI
