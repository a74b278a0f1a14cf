// font_atlas_bake OUT.cpp [REGULAR.ttf BOLD.ttf]: bakes the UI's font atlas from the fonts
// (the installed ones unless given), as the game would at start-up, and writes it as a C++
// source that builtInFontAtlas() returns, so that a start finds its glyphs ready. Without
// the fonts the source holds an empty atlas and the game bakes at start-up instead.
#include <cstdio>
#include <fstream>
#include <string>

#include "frontend/font_atlas.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: font_atlas_bake OUT.cpp [REGULAR.ttf BOLD.ttf]\n");
    return 2;
  }
  pl::FontAtlas atlas;
  std::vector<uint8_t> bytes;
  const bool loaded = argc == 4 ? atlas.load(argv[2], argv[3]) : atlas.load();
  if (loaded) bytes = atlas.serialize();
  else std::fprintf(stderr, "font_atlas_bake: no fonts to bake; the program bakes them when it starts\n");

  std::string text =
      "// Made by font_atlas_bake from the fonts installed when the program was built.\n"
      "#include \"frontend/font_atlas.h\"\n\n"
      "namespace pl {\n\n"
      "namespace {\n"
      "alignas(8) const char kAtlas[] =\n";
  text.reserve(text.size() + bytes.size() * 4 + bytes.size() / 16);
  char esc[8];
  for (size_t i = 0; i < bytes.size(); i += 64) {
    text += "    \"";
    for (size_t j = i; j < bytes.size() && j < i + 64; ++j) {
      std::snprintf(esc, sizeof esc, "\\%o", bytes[j]);
      // An octal escape runs over at most three digits: pad so that a digit after it is not eaten.
      if (bytes[j] < 64 && j + 1 < bytes.size() && j + 1 < i + 64 && bytes[j + 1] >= '0' && bytes[j + 1] <= '7')
        std::snprintf(esc, sizeof esc, "\\%03o", bytes[j]);
      text += (bytes[j] >= 32 && bytes[j] < 127 && bytes[j] != '"' && bytes[j] != '\\' && bytes[j] != '?')
                  ? std::string(1, static_cast<char>(bytes[j]))
                  : std::string(esc);
    }
    text += "\"\n";
  }
  text += "    \"\";\n}  // namespace\n\n";
  text += "std::span<const uint8_t> builtInFontAtlas() {\n";
  text += "  return {reinterpret_cast<const uint8_t*>(kAtlas), " + std::to_string(bytes.size()) + "};\n";
  text += "}\n\n}  // namespace pl\n";

  const std::string part = std::string(argv[1]) + ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    std::fprintf(stderr, "font_atlas_bake: %s cannot be written\n", argv[1]);
    return 1;
  }
  out.close();
  return std::rename(part.c_str(), argv[1]) == 0 ? 0 : 1;
}
