/*
 * Creates the WebGL2 context and keeps the canvas's drawing buffer at its CSS size times the pixel
 * ratio. fitToPage does the measuring and stores both sizes; the safe-area insets are scaled from
 * those stored sizes, so they match the page as of the last fit. When a lost context comes back,
 * emscripten's object tables are emptied, and the caller has to make its GL objects anew.
 */
#include "frontend/web/window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "frontend/gl.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

// The names emscripten's GL layer keeps for the objects of all contexts; those of a lost
// context belong to no context the browser has now.
EM_JS(void, pl_gl_forget_objects, (int handle), {
  for (const table of [GL.buffers, GL.programs, GL.framebuffers, GL.renderbuffers, GL.textures, GL.shaders,
                       GL.vaos, GL.samplers, GL.transformFeedbacks, GL.syncs, GL.queries])
    if (table) for (let i = 0; i < table.length; ++i) table[i] = null;
  const context = GL.contexts[handle];
  if (context) context.initExtensionsDone = false;
  if (GL.currentContext === context) GL.currentContext = null;
});

// The insets in CSS pixels, read off an element that the page pads by them (the browser
// gives env() values to CSS only).
EM_JS(void, pl_safe_area_insets, (float* out), {
  let probe = document.getElementById('passline-safe-area');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'passline-safe-area';
    // The shorthand runs top, right, bottom, left, but the values are read back as left, top,
    // right, bottom.
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
    document.body.appendChild(probe);
  }
  const style = getComputedStyle(probe);
  const values = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(values[i]) || 0;
});

namespace pl {

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  w->canvas_ = o.canvas;
  w->pixelRatio_ = o.pixelRatio;
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  // As the desktop window: opaque, 24-bit depth, no multisampling, so both draw the same.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(w->canvas_.c_str(), &attrs);
  // A valid handle is positive. On failure context_ is still 0, so the destructor destroys no
  // context.
  if (context <= 0) {
    error = "no WebGL2: the browser refused a WebGL2 context (error " + std::to_string(context) + ")";
    return nullptr;
  }
  w->context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  w->fitToPage();
  log::info("canvas {}x{} at pixel ratio {}: {} ({})", w->width_, w->height_, w->width_ / std::max(1.0, w->cssWidth_),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

Window::~Window() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

ScreenInsets Window::safeAreaInsets() const {
  float css[4] = {0, 0, 0, 0};
  pl_safe_area_insets(css);
  const float sx = cssWidth_ > 0 ? static_cast<float>(width_ / cssWidth_) : 1.0f;
  const float sy = cssHeight_ > 0 ? static_cast<float>(height_ / cssHeight_) : 1.0f;
  // With a 400 by 800 CSS canvas and an 800 by 1600 buffer, a top inset of 44 becomes 88.
  return {css[0] * sx, css[1] * sy, css[2] * sx, css[3] * sy};
}

void Window::contextRestored() {
  // Has to come first: it also clears the current context, which the next call sets.
  pl_gl_forget_objects(context_);
  emscripten_webgl_make_context_current(context_);
}

bool Window::fitToPage() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH);
  governor_.setDeviceRatio(emscripten_get_device_pixel_ratio());
  const double ratio = pixelRatio();
  // 375 CSS pixels at ratio 1.5 are 562.5, rounded to 563. A canvas with no size still gets one
  // pixel each way.
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  // Stored before the early return, since the CSS size can change while the buffer does not: 400
  // at ratio 1.5 and 600 at ratio 1 both make 600 pixels.
  cssWidth_ = cssW;
  cssHeight_ = cssH;
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  // Setting the size clears the canvas even when the numbers are unchanged, hence the return
  // above.
  emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
  return true;
}

}  // namespace pl
