/*
 * Maps an image's sprite name to its shape by an exact, case-sensitive search of a short table, in
 * which several names may lead to one shape.
 */
#include "frontend/ui_sprites.h"

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace pl {

namespace {
struct Named {
  std::string_view name;
  Sprite sprite;
};
constexpr Named kSprites[] = {
    {"", Sprite::Rect},          {"rect", Sprite::Rect},       {"rounded", Sprite::Rounded},
    {"button", Sprite::Rounded}, {"panel", Sprite::Panel},     {"circle", Sprite::Circle},
    {"ring", Sprite::Ring},      {"star", Sprite::Star},       {"coin", Sprite::Coin},
    {"gem", Sprite::Gem},        {"diamond", Sprite::Gem},     {"key", Sprite::Key},
    {"lock", Sprite::Lock},      {"heart", Sprite::Heart},     {"check", Sprite::Check},
    {"tick", Sprite::Check},     {"cross", Sprite::Cross},     {"close", Sprite::Cross},
    {"arrow", Sprite::Arrow},    {"triangle", Sprite::Triangle}, {"pill", Sprite::Pill},
    {"bar", Sprite::Pill},       {"play", Sprite::Play},       {"shadow", Sprite::Shadow},
};
}  // namespace

Sprite spriteOf(std::string_view name) {
  for (const Named& n : kSprites)
    if (n.name == name) return n.sprite;
  // Lives as long as the process and holds its own copies, since the text behind a view may be
  // gone by the next call. A name such as "foo" asked for on every frame is logged once; later
  // calls find it here and return the rectangle quietly.
  static std::vector<std::string> warned;
  for (const std::string& w : warned)
    if (w == name) return Sprite::Rect;
  warned.emplace_back(name);
  log::warn("image sprite '{}' is not known: drawn as a rectangle", name);
  return Sprite::Rect;
}

}  // namespace pl
