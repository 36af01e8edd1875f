// The layout text's cell codes.
#include "game/house/GridDataSO.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

namespace house {
namespace {

// The whole text must be one number: in "1a" the parse stops before the end and in " 7" it fails
// at once, and both give no value.
std::optional<int> ParseCode(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Needs a non-negative index, so callers test the sign first: -2 cast to size_t and increased by 2
// wraps to 0 and would pass as inside the text.
void CheckLength(const std::string& data, int index, int x, int y) {
    if (static_cast<size_t>(index) + 2 > data.size())
        throw std::out_of_range(
            fmt::format("GridDataSO: cell ({}, {}) lies at characters {} and {}, past the end of a layout text of {}",
                        x, y, index, index + 1, data.size()));
}

}  // namespace

void GridDataSO::SetupData() {
    data.clear();
    // A zero or negative dimension counts as no cells, which leaves the text empty.
    const int cells = gridWidth > 0 && gridHeight > 0 ? gridWidth * gridHeight : 0;
    data.reserve(static_cast<size_t>(cells) * 2);
    for (int i = 0; i < cells; ++i) data += "10";
}

int GridDataSO::GetIndex(int x, int y) const {
    if (x < 0 || y < 0 || x >= gridWidth || y >= gridHeight) return 0;
    // Wide arithmetic, then the 32-bit value it wraps to: a layout too large for 32-bit indices
    // gives a negative index, which ToggleCell refuses to write at.
    const uint64_t wide = 2 * (static_cast<uint64_t>(x) + static_cast<uint64_t>(y) * static_cast<uint64_t>(gridWidth));
    // With a width of 10, cell (3, 2) gives 2 × (3 + 20) = 46, so its code occupies characters 46
    // and 47.
    return static_cast<int32_t>(static_cast<uint32_t>(wide));
}

int GridDataSO::GetCell(int x, int y) const {
    const int index = GetIndex(x, y);
    if (index < 0) throw std::out_of_range(fmt::format("GridDataSO: cell ({}, {}) lies beyond any layout text", x, y));
    CheckLength(data, index, x, y);
    const std::string_view text = std::string_view(data).substr(static_cast<size_t>(index), 2);
    const std::optional<int> code = ParseCode(text);
    if (!code) throw std::invalid_argument(fmt::format("GridDataSO: cell ({}, {}) holds '{}', not a code", x, y, text));
    return *code;
}

void GridDataSO::ToggleCell(int x, int y) {
    if (totalItemCount > LargestCode)
        throw std::invalid_argument(
            fmt::format("GridDataSO: totalItemCount {} needs codes wider than two digits (at most {})", totalItemCount,
                        LargestCode));
    const int index = GetIndex(x, y);
    if (index < 0) return;
    CheckLength(data, index, x, y);
    const size_t at = static_cast<size_t>(index);
    // With totalItemCount 12, "11" becomes 12, while "12" becomes 13 and wraps to 10. An
    // unreadable code gives 1, which the next line raises to 10.
    int next = ParseCode(std::string_view(data).substr(at, 2)).value_or(0) + 1;
    if (next < SmallestCode) next = SmallestCode;
    if (next > totalItemCount) next = SmallestCode;
    // The limits above keep next between 10 and 99, so two characters replace two and the offsets
    // of the cells after it stay valid.
    data.replace(at, 2, fmt::format("{}", next));
}

}  // namespace house
