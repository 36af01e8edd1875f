// The room templates of one level, in tray order. Entries name templates (engine::Templates);
// an empty name is an empty entry that still takes its place in the order.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Template;
}

namespace orvo {

struct RoomDataSO {
    std::string name;
    std::vector<std::string> roomList;

    // The registered template of entry i; null for an empty entry, an index out of range, or a name
    // that no template has.
    const engine::Template* RoomTemplate(size_t i) const;
};

}  // namespace orvo
