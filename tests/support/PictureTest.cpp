/*
 * Counts how many pixels two pictures disagree on, paints where they do, and works out the folders
 * and the rewrite switch from the environment. MatchesGolden in the header drives this: it counts
 * first and paints only when the sizes agree but too many pixels differ.
 */
#include "tests/support/PictureTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace heist::testing {

namespace fs = std::filesystem;

PictureDifference ComparePictures(const engine::Image& a, const engine::Image& b, int tol) {
    PictureDifference d;
    d.Total = a.Width() * a.Height();
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        // Makes Share() 1.0, so a size mismatch fails at whatever share is tolerated.
        d.Differing = d.Total;
        return d;
    }
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (size_t i = 0; i < pa.size(); ++i) {
        int dr = std::abs(int(pa[i].r) - int(pb[i].r)), dg = std::abs(int(pa[i].g) - int(pb[i].g));
        int db = std::abs(int(pa[i].b) - int(pb[i].b)), da = std::abs(int(pa[i].a) - int(pb[i].a));
        // Strictly greater: at tolerance 3, a channel off by 3 passes and one off by 4 counts its
        // pixel, once.
        if (dr > tol || dg > tol || db > tol || da > tol) ++d.Differing;
    }
    return d;
}

engine::Image DiffPicture(const engine::Image& golden, const engine::Image& picture) {
    engine::Image diff(picture.Width(), picture.Height());
    if (golden.Width() != picture.Width() || golden.Height() != picture.Height()) return diff;
    const auto& g = golden.Pixels();
    const auto& p = picture.Pixels();
    auto& out = diff.Pixels();
    for (size_t i = 0; i < p.size(); ++i) {
        int d = std::max({std::abs(p[i].r - g[i].r), std::abs(p[i].g - g[i].g), std::abs(p[i].b - g[i].b),
                          std::abs(p[i].a - g[i].a)});
        // Same limit as ComparePictures' default; change both together, or the red pixels no
        // longer match the count.
        if (d > 3) {
            // Green fades as the difference grows: 4 gives 156, 160 or more gives pure red.
            out[i] = engine::Color32(255, uint8_t(std::max(0, 160 - d)), 0, 255);
        } else {
            // Nine, not three, gives a third of the average: white becomes 85.
            auto grey = uint8_t((int(g[i].r) + int(g[i].g) + int(g[i].b)) / 9);
            out[i] = engine::Color32(grey, grey, grey, 255);
        }
    }
    return diff;
}

std::string SourceDir() {
    if (const char* env = std::getenv("HEIST_SOURCE_DIR"); env && *env) return env;
    // Climbs from the file to support, tests, then the root.
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string PictureResultsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path base = ec ? fs::current_path() : exe.parent_path();
    return (base / "picture-results").string();
}

bool UpdateGoldenRequested() {
    const char* update = std::getenv("HEIST_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

} // namespace heist::testing
