// A level of the example game: the framework's level record and how many pops win it.
#pragma once

#include "framework/levels/LevelData.h"

namespace pop {

class PopLevel : public orvo::LevelData {
public:
    using LevelData::LevelData;
    int pops = 3;
};

}  // namespace pop
