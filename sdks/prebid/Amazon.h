#pragma once
// A stand-in for the pre-bid SDK: it records every call as a line of text
// and answers each LoadAd on a later frame (through the main-thread queue),
// per a script of answers: keywords, or an error text. An answer goes to the
// handlers the request holds when it arrives, so a request whose handlers
// were replaced hears nothing of it; the answer keeps the request alive.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace heist::sdk::prebid {

enum class MRAIDPolicy { MOPUB };
enum class CMPFlavor { MOPUB_CMP };
enum class ConsentStatus { EXPLICIT_YES, EXPLICIT_NO, UNKNOWN };

class AdResponse {
public:
    explicit AdResponse(std::string keywords) : _keywords(std::move(keywords)) {}
    const std::string& GetMoPubKeywords() const { return _keywords; }

private:
    std::string _keywords;
};

// One scripted answer to a LoadAd.
struct Answer {
    bool Success = true;
    std::string Text; // the keywords, or the error
};

class AdRequest : public std::enable_shared_from_this<AdRequest> {
public:
    using SuccessHandler = std::function<void(const AdResponse&)>;
    using FailureHandler = std::function<void(const std::string&)>;

    AdRequest(std::string kind, int width, int height, std::string slotId);
    virtual ~AdRequest() = default;

    void onSuccess(SuccessHandler handler) { _success = std::move(handler); }
    void onFailed(FailureHandler handler) { _failure = std::move(handler); }
    void LoadAd();

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& SlotId() const { return _slotId; }

private:
    std::string _kind;
    int _width, _height;
    std::string _slotId;
    SuccessHandler _success;
    FailureHandler _failure;
};

class BannerRequest : public AdRequest {
public:
    BannerRequest(int width, int height, std::string slotId);
    void SetAutoRefreshMoPub(bool flag, int refreshTime);
};

class VideoRequest : public AdRequest {
public:
    VideoRequest(int width, int height, std::string slotId);
};

class Amazon {
public:
    static void Initialize(const std::string& key);
    static void EnableTesting(bool flag);
    static void EnableLogging(bool flag);
    static void UseGeoLocation(bool flag);
    static void SetMRAIDPolicy(MRAIDPolicy policy);
    static void SetCMPFlavor(CMPFlavor flavor);
    static void SetConsentStatus(ConsentStatus status);
    static bool IsInitialized();

    // ---- for tests ----
    // Every call so far, one line each ("LoadAd banner 320x50 slot", "SetConsentStatus EXPLICIT_NO").
    static const std::vector<std::string>& Calls();
    static void ClearCalls();
    // Answers for the coming loads, in order; with none left a load succeeds with "".
    static void Script(std::deque<Answer> answers);
    static void Reset();
    static void Record(std::string call);
    static Answer NextAnswer();
};

} // namespace heist::sdk::prebid
