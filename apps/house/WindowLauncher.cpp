// The headless program's way to a window: it has none of the window's libraries linked in, so it
// replaces itself with the window program built beside it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "WindowMain.h"

namespace house::app {

int HandOverToWindow(char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv[0], error);
    const std::filesystem::path window = self.parent_path() / kWindowProgram;
    execv(window.c_str(), argv);
    std::fprintf(stderr, "house: cannot start the window program %s: %s (--headless runs without a window)\n",
                 window.string().c_str(), std::strerror(errno));
    return 1;
}

}  // namespace house::app
