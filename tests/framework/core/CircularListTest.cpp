// Wrap-around neighbours and bad positions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/core/CircularList.h"

namespace {

using orvo::CircularList;

// Checks a list whose GetBack and GetFront return the element before or after a position, wrapping
// at the ends. Only the neighbour wraps: the position itself must lie between 0 and Count() - 1,
// or the call throws.
TEST(CircularList, NeighboursWrapAtBothEnds) {
    CircularList<std::string> list{"a", "b", "c"};
    struct Case {
        int index;
        const char* back;
        const char* front;
    };
    const Case cases[] = {{0, "c", "b"}, {1, "a", "c"}, {2, "b", "a"}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.GetBack(c.index), c.back) << c.index;
        EXPECT_EQ(list.GetFront(c.index), c.front) << c.index;
    }
}

TEST(CircularList, SingleElementIsItsOwnNeighbour) {
    CircularList<int> list{7};
    EXPECT_EQ(list.GetBack(0), 7);
    EXPECT_EQ(list.GetFront(0), 7);
}

TEST(CircularList, NeighboursFollowChangesToTheList) {
    CircularList<int> list{1, 2, 3};
    list.Add(4);
    // The list is now 1, 2, 3, 4, so the wrap from position 0 has to use the new count.
    EXPECT_EQ(list.GetBack(0), 4);
    EXPECT_EQ(list.GetFront(2), 4);
    list.RemoveAt(3);
    list.Insert(0, 0);
    // Removing the 4 and inserting 0 in front gives 0, 1, 2, 3.
    EXPECT_EQ(list.GetBack(0), 3);
    EXPECT_EQ(list.GetFront(3), 0);
    list.GetFront(3) = 10;  // references into the list
    EXPECT_EQ(list[0], 10);
}

TEST(CircularList, PositionsOutsideTheListAreRefused) {
    // Without elements even position 0 is refused, before any wrapping by a count of zero.
    CircularList<int> empty;
    EXPECT_THROW(empty.GetBack(0), std::out_of_range);
    EXPECT_THROW(empty.GetFront(0), std::out_of_range);
    CircularList<int> list{1, 2};
    for (int bad : {-1, 2}) {
        EXPECT_THROW(list.GetBack(bad), std::out_of_range) << bad;
        EXPECT_THROW(list.GetFront(bad), std::out_of_range) << bad;
        EXPECT_THROW(list[bad], std::out_of_range) << bad;
        EXPECT_THROW(list.RemoveAt(bad), std::out_of_range) << bad;
    }
    EXPECT_THROW(list.Insert(list.Count() + 1, 0), std::out_of_range);
}

}  // namespace
