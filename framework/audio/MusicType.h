// The kinds of music track.
#pragma once

namespace orvo {

enum class MusicType { None = 0, Music1 = 1 };

}  // namespace orvo
