#pragma once
// PhonePassword's one layout: the unlock pattern (circle indices of the
// 3 x 3 grid, row by row from the top left) and the PIN, checked at load.
//
//   {"pattern": [6, 3, 0, 4, 2, 5, 8], "pin": "3719"}
//
// The pattern is 7 distinct circles of the 9; the PIN is 4 digits the pad
// (1 to 9, no 0) has. Parsing never throws: bad data gives the list of what
// is wrong (file, JSON path, reason) and no layout.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::phonepassword {

inline constexpr int GridColumns = 3;
inline constexpr int ButtonCount = 9;
inline constexpr int PinLength = 4;

struct PhoneLayout {
    std::vector<int> Pattern;
    std::string Pin;
};

struct PhoneLayoutParseResult {
    std::optional<PhoneLayout> Layout;
    std::vector<std::string> Errors;
    bool Ok() const { return Layout.has_value(); }
};

PhoneLayoutParseResult ParsePhoneLayout(std::string_view text, std::string_view source);
PhoneLayoutParseResult LoadPhoneLayoutFile(const std::string& path);

// The layout file, relative to the content folder.
inline constexpr const char* LayoutFile = "minigames/PhonePassword/layout.json";
// The layout that loaded; none (logged) when the file is missing or bad.
const std::optional<PhoneLayout>& Layout();

} // namespace heist::content::phonepassword
