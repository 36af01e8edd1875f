// A saved field: the store key and the field it names. A system lists its saved fields once, next
// to the fields, and the store walks that list to record defaults, load and save:
//
//     int currentLevelNumber = 1;
//     SavedFieldList SavedFields() override {
//         return {SavedAs("Orvo.Level.CurrentLevelNumber", currentLevelNumber)};
//     }
#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/core/ScoreRecord.h"

namespace orvo {

// A list of names, first to last (the game-state history keeps its states by class name).
using NameList = std::vector<std::string>;

// A field of one of the saveable kinds; a field of a class derived from ScoreRecord is saved as
// the score record.
using FieldRef = std::variant<int*, bool*, float*, double*, std::string*, NameList*, ScoreRecord*>;

struct SavedField {
    std::string key;
    FieldRef field;
};

using SavedFieldList = std::vector<SavedField>;

template <class F>
requires std::is_constructible_v<FieldRef, F*> SavedField SavedAs(std::string key, F& field) {
    return SavedField{std::move(key), FieldRef(&field)};
}

}  // namespace orvo
