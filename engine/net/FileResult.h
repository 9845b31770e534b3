#pragma once
#include <string>

namespace engine {

struct FileResult {
    bool Ok = false;
    // Empty when Ok; otherwise what went wrong, with the path.
    std::string Error;
    // The file's bytes as they are (no newline translation).
    std::string Text;
};

} // namespace engine
