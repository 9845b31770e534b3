#pragma once
// The SDK's self-check marks: a named check attached to a method, and a
// runner entry that turns an escaping exception into a failed check. Nothing
// in the game runs them; a runner belongs to the authoring tools.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QG::CustomTestsModule::Scripts {

// Any object a check passes around; identity is the pointer.
using Object = std::shared_ptr<const void>;

// A marked method as a check reaches it: called on a target with arguments.
struct TestMethod {
    std::string Name;
    std::function<Object(const Object& target, const std::vector<Object>& arguments)> Invoke;
};

class CustomTestClassAttribute {};

class CustomTestMethodAttribute {
public:
    explicit CustomTestMethodAttribute(std::string testName) : TestName(std::move(testName)) {}
    virtual ~CustomTestMethodAttribute() = default;

    std::string TestName;
    bool IsFailSafe = false;
    bool IsExceptionSafe = false;

    virtual bool TestImplementation(const TestMethod& method, std::string& message) = 0;
    // An exception escaping the check fails it, with "[ThrewException]" and the
    // message of the exception it wraps (its own when it wraps none).
    bool RunTest(const TestMethod& method, std::string& message, bool& threwException);
};

class InputOutputTestAttribute : public CustomTestMethodAttribute {
public:
    InputOutputTestAttribute(std::string testName, std::optional<std::vector<Object>> input,
                             Object expectedOutput, Object invokeTarget)
        : CustomTestMethodAttribute(std::move(testName)), Input(std::move(input)),
          ExpectedOutput(std::move(expectedOutput)), InvokeTarget(std::move(invokeTarget)) {}

    std::optional<std::vector<Object>> Input;
    Object ExpectedOutput;
    Object InvokeTarget;

    // Passes when the method returns the very object given as the expected
    // output: identity, not equality.
    bool TestImplementation(const TestMethod& method, std::string& message) override;
};

} // namespace QG::CustomTestsModule::Scripts
