#pragma once
// On the rate-us prompt's animated object: its ending animation calls
// OnEndingAnimFinishedAnimEvent at its end.
#include "engine/core/Component.h"

namespace UI::Overlays {

class AndroidRateUsPopUpAnimatorEvents : public engine::Component {
public:
    bool EndingAnimFinished() const { return _endingAnimFinished; }
    void SetEndingAnimFinished(bool finished) { _endingAnimFinished = finished; }
    void OnEndingAnimFinishedAnimEvent() { _endingAnimFinished = true; }

private:
    bool _endingAnimFinished = false;
};

} // namespace UI::Overlays
