// The services the game initialises and barely uses, and the SDK's self-check marks.
#include "tests/services/ServicesTestSupport.h"

#include "sdks/firebase/Crashlytics.h"
#include "services/stubs/CrashReportManager.h"
#include "services/stubs/CustomTestAttributes.h"
#include "services/stubs/FirestoreManager.h"
#include "services/stubs/NotificationManager.h"

#include <stdexcept>

namespace servicestest {
namespace {

namespace Production = Tesselark::Quillgate::Production;
using namespace QG::CustomTestsModule::Scripts;

// Deriving from ServicesTest gives the stub tests its set-up. The self-check tests further down
// touch no service and use plain TEST instead.
class Stubs : public ServicesTest {};

TEST_F(Stubs, NotificationHandlersBeforeTheInitialiseWaitAndLaterOnesRunAtOnce) {
    int early = 0, late = 0;
    Production::NotificationManager::SubscribeInitialized([&] { ++early; });
    EXPECT_EQ(early, 0);
    Production::NotificationManager::Initialize();
    EXPECT_EQ(early, 1);
    // No frame runs between this call and the check after it, so a late handler has to be called
    // inside SubscribeInitialized itself.
    Production::NotificationManager::SubscribeInitialized([&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(Production::NotificationManager::IsInitialized());
}

TEST_F(Stubs, ADocumentRequestNeverCallsBack) {
    Production::FirestoreManager store;
    store.Initialize();
    int called = 0;
    store.GetDocumentFromFireStore(
        "ecpm", "banner", "id", [&](const Production::FirestoreManager::Values&) { ++called; }, true);
    // The frames give a deferred callback time to arrive, so the zero rules out later delivery as
    // well as a call made inside the request.
    Frames(5);
    EXPECT_EQ(called, 0);
}

TEST_F(Stubs, CrashReportsReachTheRecordingBackEnd) {
    Production::CrashReportManager crash;
    crash.Initialize();
    crash.Log("line");
    crash.LogException(std::runtime_error("boom"));
    crash.SetCustomKey("k", "v");
    crash.SetUserId("u1");
    crash.SetCrashReportCollectionEnabled(false);
    using heist::sdk::firebase::Crashlytics;
    // The recorder is read through static members, and whole lists are compared, so it must hold
    // nothing from elsewhere when this test begins.
    EXPECT_EQ(Crashlytics::LogLines(), (std::vector<std::string>{"line"}));
    EXPECT_EQ(Crashlytics::Exceptions(), (std::vector<std::string>{"boom"}));
    EXPECT_EQ(Crashlytics::CustomKeys().at("k"), "v");
    EXPECT_EQ(Crashlytics::UserId(), "u1");
    EXPECT_FALSE(crash.IsCrashReportCollectionEnabled());
}

// Throws whichever way Nested is set: a single exception when it is false, one wrapped around
// another when it is true.
class Throwing : public CustomTestMethodAttribute {
public:
    using CustomTestMethodAttribute::CustomTestMethodAttribute;
    bool Nested = false;
    bool TestImplementation(const TestMethod&, std::string&) override {
        if (!Nested) throw std::runtime_error("outer only");
        try {
            throw std::runtime_error("inner cause");
        } catch (...) {
            // Called inside the handler, throw_with_nested captures the exception in flight, so
            // "wrapper" carries "inner cause" with it.
            std::throw_with_nested(std::runtime_error("wrapper"));
        }
    }
};

TEST(SelfChecks, AnEscapingExceptionFailsTheCheckWithItsInnerMessage) {
    Throwing check("throws");
    std::string message;
    bool threw = false;
    EXPECT_FALSE(check.RunTest({}, message, threw));
    EXPECT_TRUE(threw);
    EXPECT_EQ(message, "[ThrewException]outer only");
    check.Nested = true;
    EXPECT_FALSE(check.RunTest({}, message, threw));
    // The same string is passed to both runs, so this equality also shows that RunTest replaces
    // the old text. The reported text is that of the nested exception, and "wrapper" does not
    // appear.
    EXPECT_EQ(message, "[ThrewException]inner cause");
}

TEST(SelfChecks, InputOutputChecksCompareIdentityNotEquality) {
    // Both methods below return a 5, but only the first hands back this very pointer; the second
    // allocates its own.
    auto expected = std::make_shared<const int>(5);
    TestMethod returnsGiven{"Given",
                            [&](const Object&, const std::vector<Object>& args) { return args.at(0); }};
    TestMethod returnsEqual{
        "Equal", [](const Object&, const std::vector<Object>&) { return std::make_shared<const int>(5); }};

    InputOutputTestAttribute same("same", std::vector<Object>{expected}, expected, nullptr);
    std::string message;
    // Starts as true, so the false expected after the run shows that RunTest resets the flag.
    bool threw = true;
    EXPECT_TRUE(same.RunTest(returnsGiven, message, threw));
    EXPECT_EQ(message, "Successful");
    EXPECT_FALSE(threw);

    InputOutputTestAttribute equal("equal", std::nullopt, expected, nullptr);
    EXPECT_FALSE(equal.RunTest(returnsEqual, message, threw));
    EXPECT_EQ(message, "Failed");

    // Without input the method gets one absent argument.
    size_t count = 0;
    TestMethod counts{"Counts", [&](const Object&, const std::vector<Object>& args) {
                          count = args.size();
                          return args.at(0);
                      }};
    InputOutputTestAttribute none("none", std::nullopt, nullptr, nullptr);
    // The method returns its absent argument, which matches the null expected result, so the check
    // passes.
    EXPECT_TRUE(none.RunTest(counts, message, threw));
    EXPECT_EQ(count, 1u);
}

} // namespace
} // namespace servicestest
