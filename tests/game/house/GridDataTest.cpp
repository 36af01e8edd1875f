// The layout text's codes and the id-to-texture table.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/house/GridColorDataSO.h"
#include "game/house/GridDataSO.h"

namespace {

using house::GridDataSO;

// Pins down how a layout packs its cells into text, two characters each and row after row, and how
// toggling steps a code between 10 and totalItemCount. Layout() fills the public fields directly,
// so a test can supply text that is too short or unreadable. Each test builds its own data and
// shares no state. The last test covers the separate id-to-texture table.
GridDataSO Layout(int width, int height, std::string data, int totalItemCount = 0) {
    GridDataSO layout;
    layout.gridWidth = width;
    layout.gridHeight = height;
    layout.data = std::move(data);
    layout.totalItemCount = totalItemCount;
    return layout;
}

TEST(GridDataSO, SetupDataFillsEveryCellWithTen) {
    GridDataSO layout = Layout(3, 2, "");
    layout.SetupData();
    EXPECT_EQ(layout.data, "101010101010");
    GridDataSO defaults;
    defaults.SetupData();
    // 200 characters are 100 cells for the default width and height.
    EXPECT_EQ(defaults.data.size(), 200u);
}

TEST(GridDataSO, IndexIsTwoCharactersPerCellRowMajorAndZeroOffTheLayout) {
    const GridDataSO layout = Layout(3, 2, "101112131415");
    struct Case {
        int x, y, index;
    };
    // (2, 1) gives (1 × 3 + 2) × 2 = 10. Each axis is bounded separately: (3, 0) would otherwise
    // give 6, which belongs to (0, 1).
    const Case cases[] = {{0, 0, 0},  {1, 0, 2}, {2, 0, 4}, {0, 1, 6}, {2, 1, 10},
                          {-1, 3, 0}, {3, 0, 0}, {0, 2, 0}, {0, -1, 0}};
    for (const Case& c : cases) EXPECT_EQ(layout.GetIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(GridDataSO, GetCellReadsTheCodeAndACellOffTheLayoutReadsCellZero) {
    const GridDataSO layout = Layout(3, 2, "121314151617");
    EXPECT_EQ(layout.GetCell(0, 0), 12);
    EXPECT_EQ(layout.GetCell(2, 1), 17);
    EXPECT_EQ(layout.GetCell(-1, 3), 12);
}

TEST(GridDataSO, GetCellRefusesTextThatIsNoCode) {
    EXPECT_THROW(Layout(1, 1, "ab").GetCell(0, 0), std::invalid_argument);
    // Index 2 lies just past the two characters present. Missing text is out_of_range, while text
    // that is there but is no number is invalid_argument.
    EXPECT_THROW(Layout(2, 1, "10").GetCell(1, 0), std::out_of_range);
}

TEST(GridDataSO, ToggleCellCyclesUpToTheItemCountAndBackToTen) {
    GridDataSO layout = Layout(2, 1, "1011", 12);
    // 11 + 1 = 12 equals the item count and is still allowed; the next toggle reaches 13 and wraps
    // to 10.
    layout.ToggleCell(1, 0);
    EXPECT_EQ(layout.data, "1012");
    layout.ToggleCell(1, 0);
    EXPECT_EQ(layout.data, "1010");
    layout.ToggleCell(0, 0);
    EXPECT_EQ(layout.data, "1110");
}

TEST(GridDataSO, ToggleCellTurnsUnreadableTextIntoTen) {
    GridDataSO layout = Layout(1, 1, "ab");
    // The same text makes GetCell throw, but toggling repairs it.
    layout.ToggleCell(0, 0);
    EXPECT_EQ(layout.data, "10");
}

TEST(GridDataSO, ToggleCellWithFewItemsAlwaysReadsTen) {
    // 10 + 1 = 11 is past each of these totals, so the code falls back to 10 every time.
    for (int total : {0, 5, 10}) {
        GridDataSO layout = Layout(2, 1, "1010", total);
        layout.ToggleCell(1, 0);
        EXPECT_EQ(layout.data, "1010") << total;
        layout.ToggleCell(1, 0);
        EXPECT_EQ(layout.data, "1010") << total;
    }
}

TEST(GridDataSO, ToggleCellRaisesSmallCodesToTenAndTouchesNothingElse) {
    GridDataSO layout = Layout(3, 1, "990520", 30);
    // The codes are 99, 05 and 20. 5 + 1 = 6 is below the minimum, so 10 is written, which also
    // keeps the cell two characters wide.
    layout.ToggleCell(1, 0);
    EXPECT_EQ(layout.data, "991020");
    layout.ToggleCell(0, 0);  // 99 + 1 is past 30: back to 10
    EXPECT_EQ(layout.data, "101020");
}

TEST(GridDataSO, ToggleCellRefusesCodesWiderThanTwoDigitsAndShortText) {
    GridDataSO wide = Layout(1, 1, "99", 100);
    // 99 + 1 = 100 is within the item count, but a third digit would shift every cell after it.
    // The throw comes before the text is touched.
    EXPECT_THROW(wide.ToggleCell(0, 0), std::invalid_argument);
    EXPECT_EQ(wide.data, "99");
    GridDataSO shortText = Layout(2, 1, "10", 12);
    EXPECT_THROW(shortText.ToggleCell(1, 0), std::out_of_range);
    EXPECT_EQ(shortText.data, "10");
}

TEST(GridDataSO, AnIndexPastThirtyTwoBitsLeavesTheTextAlone) {
    // Cell (0, 1) is at 2^30 × 2 = 2^31, one more than a 32-bit int holds, so the index comes out
    // negative and the toggle does nothing.
    GridDataSO layout = Layout(1 << 30, 4, "1010", 12);
    EXPECT_LT(layout.GetIndex(0, 1), 0);
    layout.ToggleCell(0, 1);
    EXPECT_EQ(layout.data, "1010");
}

TEST(GridColorDataSO, TheFirstRecordOfAnIdGivesItsTexture) {
    house::GridColorDataSO table;
    table.gridColorDataList = {{1, "wood"}, {2, "tiles"}, {1, "marble"}, {3, ""}};
    EXPECT_EQ(table.GetTexture(1), "wood");
    EXPECT_EQ(table.GetTexture(2), "tiles");
    EXPECT_EQ(table.GetTexture(4), std::nullopt);
    // Id 3 has a record, but its empty texture reads the same as a missing id.
    EXPECT_EQ(table.GetTexture(3), std::nullopt);
}

}  // namespace
