#pragma once
// A fresh folder under the system's temporary directory, unique to this
// process and call (mkdtemp), removed with everything in it at the end of
// its scope. Path() is empty when the folder could not be made; SetUp code
// asserts on Ok().
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace heist::testing {

class TempDir {
public:
    explicit TempDir(const std::string& stem = "heist") {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool Ok() const { return !_path.empty(); }
    const std::filesystem::path& Path() const { return _path; }
    // A file's (or folder's) path inside, as a string.
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

} // namespace heist::testing
