// `--watch`: notices when a file under the content folder changes and puts the changed content
// into the running game. Good content replaces the old and the current level loads again from it;
// broken content is kept out, the running level stays, and its problems (file, field, reason) are
// kept for the screen until an edit fixes them.
//
//     ContentReload reload(folder, content);
//     every half second or so: if (reload.Check() == ContentReload::Outcome::Broken) show(reload.problems());
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/content/ContentProblem.h"
#include "game/content/GameContent.h"

namespace house {

class ContentReload {
public:
    enum class Outcome { Unchanged, Reloaded, Broken };

    // content is what the game runs now, loaded from folder.
    ContentReload(std::filesystem::path folder, std::shared_ptr<const GameContent> content);

    // Looks at the folder's files (names, sizes, times); when anything differs from the last look,
    // loads the content. Reloaded: the game now runs the new content and the current level was
    // loaded again. Broken: nothing in the game changed; see problems(). A file caught half
    // written is a broken edit until its next change.
    Outcome Check();

    // The last broken edit's problems; empty while the content loads.
    const std::vector<ContentProblem>& problems() const { return _problems; }
    const std::shared_ptr<const GameContent>& content() const { return _content; }
    int reloads() const { return _reloads; }

private:
    // Every regular file under the folder with its size and change time, in name order.
    std::vector<std::pair<std::string, uint64_t>> Stamp() const;

    std::filesystem::path _folder;
    std::shared_ptr<const GameContent> _content;
    std::vector<std::pair<std::string, uint64_t>> _stamp;
    std::vector<ContentProblem> _problems;
    int _reloads = 0;
};

}  // namespace house
