/*
 * Logs pre-bid calls as lines of text and plays back scripted answers. The static calls and the
 * requests share one State: the initialized flag, the log and the queue of answers. A request logs
 * itself when built; LoadAd logs again, takes the next answer and leaves its delivery to the
 * main-thread queue.
 */
#include "sdks/prebid/Amazon.h"

#include "engine/sync/MainThreadQueue.h"

namespace heist::sdk::prebid {
namespace {

struct State {
    bool initialized = false;
    std::vector<std::string> calls;
    std::deque<Answer> script;
};

State& S() {
    static State state;
    return state;
}

const char* NameOf(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::EXPLICIT_YES:
        return "EXPLICIT_YES";
    case ConsentStatus::EXPLICIT_NO:
        return "EXPLICIT_NO";
    case ConsentStatus::UNKNOWN:
        return "UNKNOWN";
    }
    // Reached only by a value outside the three enumerators, since each of those returns above.
    return "?";
}

std::string Flag(bool flag) {
    return flag ? "true" : "false";
}

} // namespace

AdRequest::AdRequest(std::string kind, int width, int height, std::string slotId)
    : _kind(std::move(kind)), _width(width), _height(height), _slotId(std::move(slotId)) {
    // kind and slotId were moved into the members by the initialiser list, so the line must be
    // built from _kind and _slotId.
    Amazon::Record("New " + _kind + " " + std::to_string(width) + "x" + std::to_string(height) + " " +
                   _slotId);
}

void AdRequest::LoadAd() {
    Amazon::Record("LoadAd " + _kind + " " + _slotId);
    // Taken now rather than on delivery, so answers pair with loads in call order and a later
    // Script or Reset cannot change this one.
    Answer answer = Amazon::NextAnswer();
    // The request must already be owned by a shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    std::shared_ptr<AdRequest> self = shared_from_this();
    engine::MainThreadQueue::Post([self, answer] {
        if (answer.Success) {
            if (self->_success) self->_success(AdResponse(answer.Text));
        } else if (self->_failure) {
            self->_failure(answer.Text);
        }
    });
}

BannerRequest::BannerRequest(int width, int height, std::string slotId)
    : AdRequest("banner", width, height, std::move(slotId)) {}

void BannerRequest::SetAutoRefreshMoPub(bool flag, int refreshTime) {
    Amazon::Record("SetAutoRefreshMoPub " + Flag(flag) + " " + std::to_string(refreshTime));
}

VideoRequest::VideoRequest(int width, int height, std::string slotId)
    : AdRequest("video", width, height, std::move(slotId)) {}

void Amazon::Initialize(const std::string& key) {
    S().initialized = true;
    Record("Initialize " + key);
}
void Amazon::EnableTesting(bool flag) {
    Record("EnableTesting " + Flag(flag));
}
void Amazon::EnableLogging(bool flag) {
    Record("EnableLogging " + Flag(flag));
}
void Amazon::UseGeoLocation(bool flag) {
    Record("UseGeoLocation " + Flag(flag));
}
void Amazon::SetMRAIDPolicy(MRAIDPolicy) {
    Record("SetMRAIDPolicy MOPUB");
}
void Amazon::SetCMPFlavor(CMPFlavor) {
    Record("SetCMPFlavor MOPUB_CMP");
}
void Amazon::SetConsentStatus(ConsentStatus status) {
    Record(std::string("SetConsentStatus ") + NameOf(status));
}
bool Amazon::IsInitialized() {
    return S().initialized;
}

const std::vector<std::string>& Amazon::Calls() {
    return S().calls;
}
void Amazon::ClearCalls() {
    S().calls.clear();
}
void Amazon::Script(std::deque<Answer> answers) {
    S().script = std::move(answers);
}
void Amazon::Reset() {
    // Clears flag, log and script together, but does not withdraw deliveries already posted: they
    // carry their own copy of the answer.
    S() = State{};
}
void Amazon::Record(std::string call) {
    S().calls.push_back(std::move(call));
}
Answer Amazon::NextAnswer() {
    State& s = S();
    if (s.script.empty()) return {true, ""};
    Answer a = s.script.front();
    s.script.pop_front();
    return a;
}

} // namespace heist::sdk::prebid
