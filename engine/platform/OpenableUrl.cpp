// Which web addresses a platform opens.
#include "engine/platform/OpenableUrl.h"

#include <algorithm>

namespace engine {

// Refuses an address at the first failed test: length, scheme (lowercase only), something after
// the scheme, then its bytes.
bool IsOpenableUrl(const std::string& url) {
    if (url.size() > 2048) return false;
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    const size_t host = url.find("://") + 3;
    if (host >= url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

}  // namespace engine
