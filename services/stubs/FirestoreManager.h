#pragma once
// The document store: initialised, and asked for documents that never come
// (the callback is never called), so callers keep their initial values.
#include <any>
#include <functional>
#include <map>
#include <string>

namespace Tesselark::Quillgate::Production {

class FirestoreManager {
public:
    using Values = std::map<std::string, std::any>;

    void Initialize() {}
    void GetDocumentFromFireStore(const std::string& /*collection*/, const std::string& /*document*/,
                                  const std::string& /*documentIdentifier*/,
                                  const std::function<void(const Values&)>& /*onValuesReceived*/,
                                  bool /*forceServer*/) {}
};

} // namespace Tesselark::Quillgate::Production
