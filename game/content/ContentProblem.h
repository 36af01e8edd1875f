// One thing wrong with the content: the file, the field inside it and why.
#pragma once

#include <string>

namespace house {

struct ContentProblem {
    std::string file;    // as the loader was given it, e.g. "content/levels.json"
    std::string field;   // a path into the file, e.g. "levels[3].rooms[1]"; empty for the whole file
    std::string reason;  // e.g. "room 'kitchen2' does not exist"

    // "file: field: reason", or "file: reason" when the whole file is meant.
    std::string ToString() const { return file + ": " + (field.empty() ? "" : field + ": ") + reason; }
};

}  // namespace house
