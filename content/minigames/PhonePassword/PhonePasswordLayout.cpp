/*
 * Reads the phone's pattern and PIN from JSON text and lets a layout through only when each check
 * has passed. `Layout` finds the file, `LoadPhoneLayoutFile` reads it, and `ParsePhoneLayout`
 * validates the text and gathers the errors. `Layout` then logs those errors and keeps the outcome
 * for the rest of the run.
 */
#include "content/minigames/PhonePassword/PhonePasswordLayout.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"
#include "services/boot/ContentPath.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace heist::content::phonepassword {

namespace PP = MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;

PhoneLayoutParseResult ParsePhoneLayout(std::string_view text, std::string_view source) {
    PhoneLayoutParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    // From here on problems collect in `v` instead of ending the parse, so one run can report a
    // bad pattern and a bad PIN together.
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a layout is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    PhoneLayout layout;
    auto pattern = v.RequireArray(*doc, "pattern");
    for (auto& e : pattern) {
        if (!e.IsNumber()) {
            v.Fail(e, "a circle index is a whole number");
            continue;
        }
        layout.Pattern.push_back(int(e.AsNumber()));
    }
    // Checked only while no error is recorded: a skipped entry leaves the list short, and a second
    // complaint about its length would mislead.
    if (v.Ok() && !PP::LockLineManager::IsValidPattern(layout.Pattern, PP::LockLineManager::GridSize))
        v.Fail(*doc, "pattern",
               fmt::format("must be {0} distinct circles out of 0 .. {1}", PP::LockLineManager::PatternLength,
                           PP::LockLineManager::GridSize - 1));
    layout.Pin = v.RequireString(*doc, "pin");
    // The `Has` test keeps a missing pin from also being reported as one of the wrong length.
    if (doc->Has("pin") && (int(layout.Pin.size()) != PinLength ||
                            !PP::LockPasswordManager::IsTypeable(layout.Pin, ButtonCount)))
        v.Fail(*doc, "pin",
               fmt::format("\"{0}\" is not {1} digits of the pad (1 .. 9)", layout.Pin, PinLength));
    result.Errors = v.Errors();
    // The layout is handed over only with an empty error list, so a result never carries both.
    if (result.Errors.empty()) result.Layout = std::move(layout);
    return result;
}

PhoneLayoutParseResult LoadPhoneLayoutFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PhoneLayoutParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParsePhoneLayout(text.str(), path);
}

// The static is filled on the first call and never again. A failure is kept too, so later calls
// return the empty optional without reading the file or logging a second time.
const std::optional<PhoneLayout>& Layout() {
    static const std::optional<PhoneLayout> layout = []() -> std::optional<PhoneLayout> {
        auto path = heist::services::FindContentFile(LayoutFile);
        if (!path) {
            engine::Log::Error("PhonePassword: the layout file {0} is missing", LayoutFile);
            return std::nullopt;
        }
        auto parsed = LoadPhoneLayoutFile(*path);
        for (auto& e : parsed.Errors)
            engine::Log::Error("PhonePassword: {0}", e);
        return parsed.Layout;
    }();
    return layout;
}

} // namespace heist::content::phonepassword
