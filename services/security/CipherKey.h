#pragma once
// Where a caller of the text cipher gets its key: the setting "CipherKey",
// read from the environment variable HEIST_CIPHER_KEY. No key ships in code or
// content, so the default is empty, and the cipher refuses an empty key.
#include <string>
#include <string_view>

namespace Tesselark::Security {

inline constexpr std::string_view CipherKeySettingName = "CipherKey";
inline constexpr std::string_view CipherKeyEnvironmentVariable = "HEIST_CIPHER_KEY";

// The configured key, or the empty text when none is set.
std::string CipherKey();

} // namespace Tesselark::Security
