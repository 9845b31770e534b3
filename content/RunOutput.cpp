#include "content/RunOutput.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace heist::content {

void WriteRunLine(std::string_view line) {
    // Whatever stdio still holds goes first, so lines keep their order.
    std::fflush(stdout);
    std::string text(line);
    text += '\n';
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= size_t(n);
    }
}

} // namespace heist::content
