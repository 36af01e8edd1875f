// A board layout as text, for the layout editor: one two-digit decimal code per cell, row-major,
// cell (x, y) at characters 2 × (x + y × gridWidth) and the one after. Codes start at 10, so every
// code is two digits wide as long as totalItemCount stays at most 99.
#pragma once

#include <string>

namespace house {

class GridDataSO {
public:
    static constexpr int SmallestCode = 10;
    static constexpr int LargestCode = 99;

    int totalItemCount = 0;  // the highest code ToggleCell produces
    int gridWidth = 10;
    int gridHeight = 10;
    std::string data;

    // Every cell reads 10.
    void SetupData();
    // The character index of cell (x, y); 0 for a cell off the layout.
    int GetIndex(int x, int y) const;
    // The code of cell (x, y). Text that is not two decimal digits there throws
    // std::invalid_argument; a text too short for the cell throws std::out_of_range.
    int GetCell(int x, int y) const;
    // Steps the cell's code on: 10, 11, …, totalItemCount, back to 10. A code that does not parse
    // counts as 0. A totalItemCount above 99, which would need a third digit, throws
    // std::invalid_argument; a text too short for the cell throws std::out_of_range.
    void ToggleCell(int x, int y);
};

}  // namespace house
