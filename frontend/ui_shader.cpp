#include "frontend/ui_shader.h"

namespace pl::ui_shader {

const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aSize;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec2 vSize;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vSize = aSize;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes are worked out in pixels about the quad's centre, y down; d < 0 is inside.
const char* const kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec2 vSize;
uniform sampler2D uAtlas;
out vec4 fragColor;

float box(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float roundBox(vec2 p, vec2 b, float r) { return box(p, b - r) - r; }
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float star5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float triangle(vec2 p, float r) {  // equilateral, apex up (y up), r = half a side
  const float k = sqrt(3.0);
  p.x = abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -2.0 * r, 0.0);
  return -length(p) * sign(p.y);
}
float heart(vec2 p) {  // unit size, bottom tip at (0, 0), y up
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
  return sqrt(min(dot(p - vec2(0.0, 1.0), p - vec2(0.0, 1.0)),
                  dot(p - 0.5 * max(p.x + p.y, 0.0), p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}

// Coverage of a shape from its distance, smoothed over one pixel.
float cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }

void main() {
  int sprite = int(vShape.x + 0.5);
  if (sprite == 99) {
    float dist = texture(uAtlas, vUv).r;
    float w = max(fwidth(dist) * 0.75, 1e-3);
    float a = smoothstep(0.5 - w, 0.5 + w, dist);
    if (a <= 0.002) discard;
    fragColor = vec4(vColor.rgb * vColor.a * a, vColor.a * a);
    return;
  }
  // Fill amount: what lies beyond it is not drawn.
  int method = int(vShape.y + 0.5);
  float fill = vShape.z;
  vec2 p = (vUv - 0.5) * vSize;  // pixels from the centre, y down
  if (method == 1 && vUv.x > fill) discard;
  if (method == 2 && 1.0 - vUv.y > fill) discard;
  if (method == 3) {
    float a = atan(p.x, -p.y);  // 0 at the top, growing clockwise
    if (a < 0.0) a += 6.2831853;
    if (a > fill * 6.2831853) discard;
  }
  vec2 halfSize = vSize * 0.5;
  float s = min(halfSize.x, halfSize.y);  // icons fit the largest centred square
  vec2 q = vec2(p.x, -p.y) / s;   // y up, the square's halfSize is 1
  vec3 rgb = vec3(1.0);
  float d = 0.0;  // pixels
  if (sprite == 0) d = box(p, halfSize);
  else if (sprite == 1) d = roundBox(p, halfSize, min(s * 0.5, max(s * 0.3, 6.0)));
  else if (sprite == 2) {
    float r = min(s * 0.5, max(s * 0.12, 12.0));
    d = roundBox(p, halfSize, r);
    float rim = max(2.0, s * 0.03);
    rgb = d > -rim ? vec3(0.78) : vec3(1.0 - 0.06 * vUv.y);
  }
  else if (sprite == 3) d = length(p) - s;
  else if (sprite == 4) d = abs(length(p) - s * 0.85) - s * 0.15;
  else if (sprite == 5) d = star5(q, 1.0, 0.45) * s;
  else if (sprite == 6) {
    float r = length(q);
    d = (r - 1.0) * s;
    vec3 gold = vec3(1.0, 0.8, 0.2);
    rgb = r > 0.82 ? vec3(0.85, 0.58, 0.08) : (abs(r - 0.6) < 0.07 ? vec3(0.9, 0.65, 0.1) : gold);
    rgb += 0.25 * smoothstep(0.5, 0.0, length(q - vec2(-0.35, 0.35)));
  }
  else if (sprite == 7) {
    // A cut gem: a flat crown over a pointed pavilion, as the edges of a convex outline.
    vec2 a = vec2(abs(q.x), q.y);
    float top = a.y - 0.55;
    float crown = ((a.x - 0.6) + (a.y - 0.55)) * 0.7071;
    float pavilion = (1.1 * (a.x - 0.95) - 0.95 * (a.y - 0.2)) / 1.4535;
    d = max(top, max(crown, pavilion)) * s;
    float facet = q.y > 0.2 ? (abs(q.x) < 0.35 ? 1.15 : 0.95) : (q.x < 0.0 ? 0.8 : 1.0);
    rgb = vec3(0.35, 0.85, 1.0) * facet;
  }
  else if (sprite == 8) {
    vec2 k = q;
    float ring = abs(length(k - vec2(-0.55, 0.0)) - 0.3) - 0.14;
    float shaft = box(k - vec2(0.25, 0.0), vec2(0.55, 0.1));
    float teeth = min(box(k - vec2(0.62, -0.2), vec2(0.08, 0.14)), box(k - vec2(0.38, -0.17), vec2(0.06, 0.1)));
    d = min(ring, min(shaft, teeth)) * s;
    rgb = vec3(1.0, 0.78, 0.2);
  }
  else if (sprite == 9) {
    float body = roundBox(q - vec2(0.0, -0.3), vec2(0.7, 0.55), 0.12);
    float shackle = max(abs(length(q - vec2(0.0, 0.25)) - 0.42) - 0.1, -q.y + 0.2);
    d = min(body, shackle) * s;
    rgb = body < shackle ? vec3(1.0, 0.75, 0.15) : vec3(0.72, 0.74, 0.78);
    if (body < 0.0 && length(q - vec2(0.0, -0.25)) < 0.12) rgb = vec3(0.35, 0.25, 0.05);
  }
  else if (sprite == 10) { d = heart(q * 0.55 + vec2(0.0, 0.55)) * s / 0.55; rgb = vec3(1.0, 0.25, 0.3); }
  else if (sprite == 11) d = (min(segment(q, vec2(-0.7, 0.0), vec2(-0.2, -0.5)), segment(q, vec2(-0.2, -0.5), vec2(0.75, 0.55))) - 0.16) * s;
  else if (sprite == 12) d = (min(segment(q, vec2(-0.65, -0.65), vec2(0.65, 0.65)), segment(q, vec2(-0.65, 0.65), vec2(0.65, -0.65))) - 0.16) * s;
  else if (sprite == 13) {
    float shaft = segment(q, vec2(-0.8, 0.0), vec2(0.3, 0.0)) - 0.16;
    float head = triangle(vec2(q.y, q.x - 0.3), 0.5);
    d = min(shaft, head) * s;
  }
  else if (sprite == 14) d = triangle(q + vec2(0.0, 0.274), 0.95) * s;
  else if (sprite == 15) d = roundBox(p, halfSize, s);
  else if (sprite == 16) d = triangle(vec2(q.y, q.x + 0.25), 0.85) * s;
  else if (sprite == 17) {
    float r = s * 0.5;
    float a = 1.0 - smoothstep(-r, r, roundBox(p, halfSize - r, r * 0.5));
    fragColor = vec4(0.0, 0.0, 0.0, vColor.a * a * 0.5);
    return;
  }
  float a = cover(d) * vColor.a;
  if (a <= 0.002) discard;
  // Premultiplied, as the blend expects.
  fragColor = vec4(rgb * vColor.rgb * a, a);
}
)";

const char* const kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

}  // namespace pl::ui_shader
