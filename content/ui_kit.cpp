/*
 * Builds the game's UI out of engine objects, from bare nodes up to buttons, modal cards and
 * plated text. The larger pieces are composed from the smaller: node and fill create a placed or
 * stretched object, image and text add a component to a node, and button, modal and plated combine
 * these with behaviours such as FitText and CardFit. Callers begin with a canvas, pass the
 * returned objects on as parents, and do any later hiding or wiring through the references they
 * get back.
 */
#include "content/ui_kit.h"

#include "audio/sound_manager.h"

#include "content/ui_motion.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"

namespace passline::content {

namespace {
constexpr float kBeyondScreen = 4000.0f;  // canvas units past the safe area, more than any margin
constexpr float kTopBar = 124.0f;         // the HUD's top bar, which modal cards keep clear of
}  // namespace

// The sound manager is looked up once, here. A kit made before one exists builds buttons that have
// no click sound, so create the SoundManager first.
UiKit::UiKit(pl::Engine& e) : e_(e), clickSound_(e.findObjectOfType<SoundManager>()) {}

pl::GameObject& UiKit::canvas(const char* name, int sortOrder) {
  pl::GameObject& go = e_.createObject(name);
  go.setLayer(5);  // the UI layer
  go.addComponent<pl::Canvas>().sortOrder = sortOrder;
  return go;
}

pl::GameObject& UiKit::node(pl::GameObject& parent, const char* name, pl::Vec2 at, pl::Vec2 pos, pl::Vec2 size) {
  pl::GameObject& go = e_.createObject(name, &parent.transform());
  go.setLayer(5);
  go.addComponent<pl::UiElement>(at, pos, size);
  return go;
}

pl::GameObject& UiKit::fill(pl::GameObject& parent, const char* name) {
  pl::GameObject& go = e_.createObject(name, &parent.transform());
  go.setLayer(5);
  go.addComponent<pl::UiElement>().stretch();
  return go;
}

pl::Image& UiKit::image(pl::GameObject& parent, const char* name, const char* sprite, pl::Color color, pl::Vec2 at,
                        pl::Vec2 pos, pl::Vec2 size) {
  pl::GameObject& go = node(parent, name, at, pos, size);
  pl::Image& img = go.addComponent<pl::Image>(sprite, color);
  img.raycastTarget = false;  // pictures let presses through unless they are a backdrop
  return img;
}

// Nothing here shrinks the string to its box, unlike button captions and plated text, so the
// caller must pick a size that fits.
pl::Text& UiKit::text(pl::GameObject& parent, const char* name, const std::string& s, float fontSize, pl::Vec2 at,
                      pl::Vec2 pos, pl::Vec2 size, pl::Color color, bool bold) {
  pl::GameObject& go = node(parent, name, at, pos, size);
  pl::Text& t = go.addComponent<pl::Text>(s, fontSize);
  t.color = color;
  t.bold = bold;
  return t;
}

pl::Button& UiKit::button(pl::GameObject& parent, const char* name, const std::string& label, pl::Color color,
                          pl::Vec2 at, pl::Vec2 pos, pl::Vec2 size, pl::SceneCall action) {
  pl::GameObject& go = node(parent, name, at, pos, size);
  pl::Image& face = go.addComponent<pl::Image>("rounded", color);
  face.raycastTarget = true;
  pl::Button& b = go.addComponent<pl::Button>();
  // The method is named by a string, so renaming PlayButtonSound in SoundManager has to be matched
  // here.
  if (pl::Component* sounds = clickSound_.get()) b.addCall(*sounds, "PlayButtonSound");
  // An action without a target adds no call, which lets a caller build the button first and wire
  // it afterwards.
  if (action.target) b.onClick.add(std::move(action));
  go.addComponent<PressSquash>();
  if (!label.empty()) {
    pl::GameObject& caption = fill(go, "Label");
    // The caption scales with the button's height: a button 100 units tall starts with 42-unit
    // text.
    pl::Text& t = caption.addComponent<pl::Text>(label, size.y * 0.42f);
    t.color = palette::ink;
    t.bold = true;
    caption.addComponent<FitText>();  // a long label shrinks rather than wrapping
  }
  return b;
}

pl::GameObject& UiKit::modal(pl::GameObject& parent, const char* name, pl::Vec2 cardSize, pl::GameObject** card) {
  pl::GameObject& panel = fill(parent, name);
  panel.getComponent<pl::UiElement>()->stretch(0, kTopBar, 0, 0);  // the HUD's top bar stays in view above it
  // The panel lies in the safe area; its backdrop reaches past it to every edge of the screen.
  pl::GameObject& dim = e_.createObject("Backdrop", &panel.transform());
  dim.setLayer(5);
  // Negative insets push the edges outwards from the panel, which already starts below the top
  // bar. With a panel in the safe area, the backdrop's top ends 4000 - 124 = 3876 units above that
  // area, so the bar is dimmed too.
  dim.addComponent<pl::UiElement>().stretch(-kBeyondScreen, -kBeyondScreen, -kBeyondScreen, -kBeyondScreen);
  pl::Image& backdrop = dim.addComponent<pl::Image>("", palette::dim);
  backdrop.raycastTarget = true;  // nothing under a modal panel takes presses
  dim.addComponent<FadeIn>();
  pl::GameObject& c = node(panel, "Card", anchor::centre, pl::Vec2(0, 0), cardSize);
  c.addComponent<pl::Image>("panel", palette::card).raycastTarget = true;
  c.addComponent<CardFit>();
  // The out parameter is optional. Contents belong on the card, while the returned panel is what
  // shows or hides the whole modal.
  if (card) *card = &c;
  return panel;
}

// The returned text sits on a child of the plate, so hiding the whole notice means switching off
// the text's parent, as buildStoreNotice does. The plate takes the name with "Plate" added:
// "StoreNoticeText" lies on "StoreNoticeTextPlate".
pl::Text& UiKit::plated(pl::GameObject& parent, const char* name, const std::string& s, float fontSize, pl::Vec2 at,
                        pl::Vec2 pos, pl::Vec2 size, pl::Color color) {
  pl::Image& plate = image(parent, (std::string(name) + "Plate").c_str(), "rounded", palette::plate, at, pos, size);
  pl::GameObject& go = fill(plate.gameObject(), name);
  pl::Text& t = go.addComponent<pl::Text>(s, fontSize);
  t.color = color;
  t.bold = true;
  go.addComponent<FitText>();
  plate.gameObject().addComponent<PlateLink>().Label = &go;
  return t;
}

}  // namespace passline::content
