#include "frontend/ui_shader.h"

namespace pl::ui_shader {

const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aShade;
uniform vec2 uScreen;
out vec2 vUv;
out float vShade;
flat out vec4 vColor;  // a quad's corners share these: nothing to work out between them
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vShade = aShade;
  vColor = aColor;
  vShape = aShape;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

namespace {

const char* const kFragmentInputs = R"(#version 300 es
precision highp float;
in vec2 vUv;
in float vShade;      // the fill's shade (a panel darkens towards its bottom)
flat in vec4 vColor;
flat in vec4 vShape;  // pixels per unit (0 for a letter), rim width, edge softness (< 0: blur), rim shade
out vec4 fragColor;
)";

// A shape's colour at `d` pixels from its edge: smoothed over a pixel (or blurred, for a
// shadow), the rim's shade within the rim. Premultiplied.
const char* const kShapeColour = R"(
vec4 shapeColour(float d, vec3 tint) {
  float soft = abs(vShape.z);
  float x = clamp((d + soft) / (2.0 * soft), 0.0, 1.0);
  if (vShape.z < 0.0) x = x * x * (3.0 - 2.0 * x);
  float a = (1.0 - x) * vColor.a;
  vec3 rgb = tint * vColor.rgb * (d > -vShape.y ? vShape.w : vShade);
  return vec4(rgb * a, a);
}
)";

// Icons: the atlas's distance (in its units) times the pixels per unit is the distance to the
// edge in pixels; the atlas holds the icon's colours too.
const char* const kSpriteColour = R"(
uniform sampler2D uSprites;
vec4 spriteColour() {
  vec4 t = texture(uSprites, vUv);
  return shapeColour(t.a * vShape.x, t.rgb);
}
)";

// A box's edge and rim: the distance of its rounded corner (radius 1 about the origin, the
// inside towards negative units), the very function the atlas's corner holds, worked out
// instead of read: no texture fetch for most of a box's edge pixels.
const char* const kEdgeColour = R"(
vec4 edgeColour() {
  float d = (length(max(vUv, 0.0)) + min(max(vUv.x, vUv.y), 0.0) - 1.0) * vShape.x;
  return shapeColour(d, vec3(1.0));
}
)";

// Letters from the font's distance field, smoothed over about a pixel at any size. Premultiplied.
const char* const kGlyphColour = R"(
uniform sampler2D uFont;
vec4 glyphColour() {
  float dist = texture(uFont, vUv).r;
  float w = max(fwidth(dist) * 0.75, 1e-3);
  float a = smoothstep(0.5 - w, 0.5 + w, dist) * vColor.a;
  return vec4(vColor.rgb * a, a);
}
)";

// A small plain box worked out from the pixel's place in it: the rounded box's distance, smoothed
// as a sprite's edge is. Premultiplied.
const char* const kBoxColour = R"(
vec4 boxColour() {
  vec2 halfSize = vShape.zw * 0.5;
  float r = -vShape.x;
  vec2 q = abs(vUv - halfSize) - halfSize + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float a = (1.0 - clamp((d + vShape.y) / (2.0 * vShape.y), 0.0, 1.0)) * vColor.a;
  return vec4(vColor.rgb * vShade * a, a);
}
)";

}  // namespace

std::string boxFragment() {
  return std::string(kFragmentInputs) + kBoxColour + "void main() { fragColor = boxColour(); }\n";
}

std::string spriteFragment() {
  return std::string(kFragmentInputs) + kShapeColour + kSpriteColour + "void main() { fragColor = spriteColour(); }\n";
}

std::string edgeFragment() {
  return std::string(kFragmentInputs) + kShapeColour + kEdgeColour + "void main() { fragColor = edgeColour(); }\n";
}

std::string glyphFragment() {
  return std::string(kFragmentInputs) + kGlyphColour + "void main() { fragColor = glyphColour(); }\n";
}

// Letters and icons both worked out, so that the derivatives (a letter's, and the texture
// read's) are taken outside any branch. An icon's rim shade is -1: it has no rim.
std::string combinedFragment() {
  return std::string(kFragmentInputs) + kShapeColour + kSpriteColour + kGlyphColour + kBoxColour + kEdgeColour +
         "void main() {\n  vec4 letter = glyphColour(), sprite = spriteColour();\n"
         "  fragColor = vShape.x == 0.0 ? letter : vShape.x < 0.0 ? boxColour() : vShape.w < 0.0 ? sprite : edgeColour();\n}\n";
}

// A box's inside: what the sprite shader works out there (the atlas's colour is white inside a
// box, the edge's smoothing has ended), without the atlas. Premultiplied.
const char* const kInsideFragment = R"(#version 300 es
precision highp float;
in float vShade;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vShade * vColor.a, vColor.a); }
)";

const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

}  // namespace pl::ui_shader
