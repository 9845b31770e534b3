/*
 * Builds an ordered list of content folders and returns the first match, deciding file by file, so
 * a file absent from an earlier folder can still come from a later one.
 */
#include "services/boot/ContentPath.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace heist::services {

std::optional<std::string> FindContentFile(std::string_view relativePath) {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    if (const char* dir = std::getenv("HEIST_CONTENT_DIR"); dir && *dir) roots.emplace_back(dir);
    if (const char* dir = std::getenv("HEIST_SOURCE_DIR"); dir && *dir)
        roots.emplace_back(fs::path(dir) / "content");
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // Tries at most four levels: /src/build/bin/game adds content under /src/build/bin,
        // /src/build, /src and /.
        for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
            roots.push_back(dir / "content");
    }
    roots.emplace_back("content");
    for (const fs::path& root : roots) {
        fs::path candidate = root / fs::path(relativePath);
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

} // namespace heist::services
