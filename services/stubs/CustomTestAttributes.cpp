/*
 * Runs a check and reduces its outcome to a result, a message and an exception flag. RunTest calls
 * the virtual TestImplementation and keeps its exceptions from reaching the runner.
 */
#include "services/stubs/CustomTestAttributes.h"

#include <exception>

namespace QG::CustomTestsModule::Scripts {

bool CustomTestMethodAttribute::RunTest(const TestMethod& method, std::string& message,
                                        bool& threwException) {
    try {
        bool ok = TestImplementation(method, message);
        threwException = false;
        return ok;
    } catch (const std::exception& e) {
        threwException = true;
        std::string what = e.what();
        try {
            // Throws the wrapped exception if there is one and otherwise returns, leaving the
            // outer text. Only one level is unwrapped.
            std::rethrow_if_nested(e);
        } catch (const std::exception& inner) {
            what = inner.what();
        } catch (...) {
        }
        message = "[ThrewException]" + what;
        return false;
    } catch (...) {
        threwException = true;
        message = "[ThrewException]";
        return false;
    }
}

bool InputOutputTestAttribute::TestImplementation(const TestMethod& method, std::string& message) {
    // An absent Input becomes one null argument, whereas a present but empty Input calls the
    // method with none.
    std::vector<Object> arguments = Input ? *Input : std::vector<Object>{nullptr};
    Object result = method.Invoke ? method.Invoke(InvokeTarget, arguments) : nullptr;
    bool ok = result == ExpectedOutput;
    message = ok ? "Successful" : "Failed";
    return ok;
}

} // namespace QG::CustomTestsModule::Scripts
