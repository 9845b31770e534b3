#pragma once
// Self-checks that the tracing binding's game-facing hooks answer: each calls
// the hook it is given with a callback that notes the call, and passes when
// the callback ran. Nothing in the game runs them; the authoring tools may.
#include "services/stubs/CustomTestAttributes.h"

#include <string>

namespace Tesselark::Quillgate::Scripts::CustomTests::InGameAnalyticsImplementationTests {

using QG::CustomTestsModule::Scripts::CustomTestMethodAttribute;
using QG::CustomTestsModule::Scripts::TestMethod;

inline constexpr std::string_view NotInvokedMessage =
    "Action is not Invoked! Possibly the partial method is not Implemented!";

// The method is called with one argument: a std::function<void(int)> (resp.
// std::string, parameter map) behind the object pointer.
class LevelIndexGettingTest : public CustomTestMethodAttribute {
public:
    using CustomTestMethodAttribute::CustomTestMethodAttribute;
    bool TestImplementation(const TestMethod& method, std::string& message) override;
    // The binding's hook as a check reaches it.
    static TestMethod Hook();
};

class LevelTagGettingTest : public CustomTestMethodAttribute {
public:
    using CustomTestMethodAttribute::CustomTestMethodAttribute;
    bool TestImplementation(const TestMethod& method, std::string& message) override;
    static TestMethod Hook();
};

class AdditionalAnalyticsGettingTest : public CustomTestMethodAttribute {
public:
    using CustomTestMethodAttribute::CustomTestMethodAttribute;
    bool TestImplementation(const TestMethod& method, std::string& message) override;
    static TestMethod Hook();
};

} // namespace Tesselark::Quillgate::Scripts::CustomTests::InGameAnalyticsImplementationTests
