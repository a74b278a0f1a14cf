// The baking tool itself starts without a built-in atlas: it is the one that makes it.
#include "frontend/font_atlas.h"

namespace pl {

std::span<const uint8_t> builtInFontAtlas() { return {}; }

}  // namespace pl
