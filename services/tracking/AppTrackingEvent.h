#pragma once
// One attribution event as the SDK builds it: the tracker's token of the
// event kind, optional revenue with its currency, transaction and callback
// ids, and flat lists of callback and partner pairs (key, then value, in the
// order added; absent until the first pair).
#include <optional>
#include <string>
#include <vector>

namespace Tesselark::Quillgate {

class AppTrackingEvent {
public:
    explicit AppTrackingEvent(std::string eventToken) : eventToken(std::move(eventToken)) {}

    void setRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    void addCallbackParameter(std::string key, std::string value) {
        Append(callbackList, std::move(key), std::move(value));
    }
    void addPartnerParameter(std::string key, std::string value) {
        Append(partnerList, std::move(key), std::move(value));
    }
    void setTransactionId(std::string id) { transactionId = std::move(id); }
    void setCallbackId(std::string id) { callbackId = std::move(id); }

    const std::string& EventToken() const { return eventToken; }
    const std::string& Currency() const { return currency; }
    const std::string& TransactionId() const { return transactionId; }
    std::optional<double> Revenue() const { return revenue; }
    const std::optional<std::vector<std::string>>& PartnerList() const { return partnerList; }
    const std::optional<std::vector<std::string>>& CallbackList() const { return callbackList; }
    const std::string& CallbackId() const { return callbackId; }

private:
    static void Append(std::optional<std::vector<std::string>>& list, std::string key, std::string value) {
        if (!list) list.emplace();
        list->push_back(std::move(key));
        list->push_back(std::move(value));
    }

    std::string currency;
    std::string eventToken;
    std::string callbackId;
    std::string transactionId;
    std::optional<double> revenue;
    std::optional<std::vector<std::string>> partnerList;
    std::optional<std::vector<std::string>> callbackList;
};

} // namespace Tesselark::Quillgate
