/*
 * Tests whether a hook that takes a callback really runs it. A check passes a callback through the
 * untyped TestMethod arguments and then looks at a flag, while the matching Hook wraps a provider
 * function in that same shape. Both sides of a pair must use the same argument type, because the
 * pointer is cast back without a type check.
 */
#include "services/analytics/InGameAnalyticsImplementationTests.h"

#include "services/analytics/InGameAnalyticsProvider.h"

#include <functional>
#include <memory>

namespace Tesselark::Quillgate::Scripts::CustomTests::InGameAnalyticsImplementationTests {

using AnalyticBindings::InGameAnalyticsProvider;
using QG::CustomTestsModule::Scripts::Object;

namespace {

template <class Arg> bool Check(const TestMethod& method, std::string& message) {
    // The callback shares ownership of the flag, so a hook that keeps a copy and runs it later
    // still writes to live memory. Such a late call does not count, since the flag is read right
    // after Invoke.
    auto invoked = std::make_shared<bool>(false);
    auto callback = std::make_shared<const std::function<void(Arg)>>([invoked](Arg) { *invoked = true; });
    if (method.Invoke) method.Invoke(nullptr, {Object(callback)});
    if (*invoked) return true;
    message = std::string(NotInvokedMessage);
    return false;
}

template <class Arg> TestMethod HookOf(std::string name, void (*hook)(const std::function<void(Arg)>&)) {
    return TestMethod{std::move(name), [hook](const Object&, const std::vector<Object>& arguments) -> Object {
                          if (arguments.empty() || !arguments[0]) return nullptr;
                          hook(*static_cast<const std::function<void(Arg)>*>(arguments[0].get()));
                          return nullptr;
                      }};
}

} // namespace

// Passes only while a session reader reports a running level; otherwise the provider's hook
// returns without calling back.
bool LevelIndexGettingTest::TestImplementation(const TestMethod& method, std::string& message) {
    return Check<int>(method, message);
}
TestMethod LevelIndexGettingTest::Hook() {
    return HookOf<int>("GetCurrentLevelIndex", &InGameAnalyticsProvider::GetCurrentLevelIndex);
}

bool LevelTagGettingTest::TestImplementation(const TestMethod& method, std::string& message) {
    return Check<std::string>(method, message);
}
TestMethod LevelTagGettingTest::Hook() {
    return HookOf<std::string>("GetCurrentLevelTag", &InGameAnalyticsProvider::GetCurrentLevelTag);
}

bool AdditionalAnalyticsGettingTest::TestImplementation(const TestMethod& method, std::string& message) {
    return Check<InGameAnalyticsProvider::Parameters>(method, message);
}
TestMethod AdditionalAnalyticsGettingTest::Hook() {
    return HookOf<InGameAnalyticsProvider::Parameters>("GetAdditionalAnalytics",
                                                       &InGameAnalyticsProvider::GetAdditionalAnalytics);
}

} // namespace Tesselark::Quillgate::Scripts::CustomTests::InGameAnalyticsImplementationTests
