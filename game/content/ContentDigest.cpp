// Fingerprinting the content files: FNV-1a over each file's name, length and bytes in name order.
#include "game/content/ContentDigest.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace house {
namespace {

namespace fs = std::filesystem;

class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Xor comes before the multiplication, and the unsigned product wraps modulo 2^64. Each
        // byte therefore depends on all those before it, so the order of Add calls matters.
        for (size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
    }
    uint64_t value() const { return _hash; }

private:
    uint64_t _hash = 0xcbf29ce484222325ull;
};

std::vector<fs::path> PlayFiles(const fs::path& folder) {
    // Listed without looking, so a missing levels.json makes Of throw. Paths stay relative to keep
    // the content folder's location out of the digest.
    std::vector<fs::path> files{"levels.json"};
    for (const char* sub : {"houses", "rooms"}) {
        std::error_code error;
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / sub, error))
            if (entry.is_regular_file(error) && entry.path().extension() == ".json")
                found.push_back(fs::path(sub) / entry.path().filename());
        // Directory iteration has no fixed order, so the digest needs this sort.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

}  // namespace

std::string ContentDigest::Of(const fs::path& contentFolder) {
    Fnv1a hash;
    for (const fs::path& file : PlayFiles(contentFolder)) {
        // Binary mode keeps line endings as they are on disk.
        std::ifstream in(contentFolder / file, std::ios::binary);
        if (!in) throw std::runtime_error((contentFolder / file).generic_string() + " cannot be read");
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        // The generic form uses forward slashes on every platform.
        const std::string name = file.generic_string();
        // The name's terminator and the length keep "ab"+"c" apart from "a"+"bc".
        hash.Add(name.c_str(), name.size() + 1);
        unsigned char length[8];
        // Written lowest byte first whatever the machine's byte order: 258 becomes 2, 1 and six
        // zeros.
        for (size_t i = 0; i < sizeof length; ++i) length[i] = static_cast<unsigned char>(bytes.size() >> (8 * i));
        hash.Add(length, sizeof length);
        hash.Add(bytes.data(), bytes.size());
    }
    // Padding with zeros keeps the width at 16 digits.
    return fmt::format("{:016x}", hash.value());
}

}  // namespace house
