/*
 * Reads the key from the environment on each call; an unset variable gives empty text.
 */
#include "services/security/CipherKey.h"

#include <cstdlib>

namespace Tesselark::Security {

std::string CipherKey() {
    const char* value = std::getenv(std::string(CipherKeyEnvironmentVariable).c_str());
    return value ? std::string(value) : std::string();
}

} // namespace Tesselark::Security
