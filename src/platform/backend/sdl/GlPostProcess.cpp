// The camera filters as post-process passes over an offscreen framebuffer.
#include "platform/backend/sdl/GlPostProcess.h"

#include <algorithm>
#include <cstdint>

namespace snail {

namespace {
// Filters a picture in two steps that the caller brackets around its own drawing: BeginScene
// redirects that drawing into an offscreen texture, and Compose reads the texture back and writes
// the finished picture to the target. Init has to succeed first, with the GL context current. In
// between, Compose has Bloom extract and blur the bright areas once for each effect switched on,
// and the flare shader turns one such result into ghosts. BeginScene stores the scene size that
// Bloom and Compose later work from, so the two calls go in pairs. Every pass is one full-viewport
// quad, so viewport and framebuffer must be set before DrawQuad.
const char* kQuadVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
  v_uv = a_position * 0.5 + 0.5;
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Four bilinear taps average a 4×4 block of the scene; what is brighter than the threshold passes,
// scaled by how far its luminance lies above it (so a pale sky does not glow, a white sun does).
const char* kBright = R"(
precision mediump float;
uniform sampler2D u_image;
uniform vec2 u_texel;
uniform float u_threshold;
varying vec2 v_uv;
void main() {
  vec3 c = texture2D(u_image, v_uv + u_texel * vec2(-1.0, -1.0)).rgb;
  c += texture2D(u_image, v_uv + u_texel * vec2(1.0, -1.0)).rgb;
  c += texture2D(u_image, v_uv + u_texel * vec2(-1.0, 1.0)).rgb;
  c += texture2D(u_image, v_uv + u_texel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float brightness = dot(c, vec3(0.2126, 0.7152, 0.0722));
  float pass = max(brightness - u_threshold, 0.0) / max(brightness, 0.0001);
  gl_FragColor = vec4(c * pass, 1.0);
}
)";

// A 9-tap Gaussian in five bilinear fetches along `u_direction` (one texel, horizontal or vertical).
const char* kBlur = R"(
precision mediump float;
uniform sampler2D u_image;
uniform vec2 u_direction;
varying vec2 v_uv;
void main() {
  vec3 c = texture2D(u_image, v_uv).rgb * 0.2270270;
  vec2 o1 = u_direction * 1.3846154;
  vec2 o2 = u_direction * 3.2307692;
  c += (texture2D(u_image, v_uv + o1).rgb + texture2D(u_image, v_uv - o1).rgb) * 0.3162162;
  c += (texture2D(u_image, v_uv + o2).rgb + texture2D(u_image, v_uv - o2).rgb) * 0.0702703;
  gl_FragColor = vec4(c, 1.0);
}
)";

// Lens flares: ghosts of the bright parts mirrored through the centre, and a halo ring, tinted
// from warm at the centre to cool at the rim.
const char* kFlare = R"(
precision mediump float;
uniform sampler2D u_image;
varying vec2 v_uv;
void main() {
  vec2 uv = vec2(1.0) - v_uv;
  vec2 ghostVec = (vec2(0.5) - uv) * 0.45;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 5; ++i) {
    vec2 o = fract(uv + ghostVec * float(i));
    float w = 1.0 - clamp(length(vec2(0.5) - o) / 0.7071, 0.0, 1.0);
    // Each ghost a little differently coloured, as a lens's coatings split them.
    vec3 tint = vec3(1.0 - 0.15 * float(i), 0.7 + 0.1 * float(i), 0.5 + 0.15 * float(i));
    sum += texture2D(u_image, o).rgb * tint * w * w;
  }
  vec2 haloVec = normalize(ghostVec + vec2(0.00001)) * 0.45;
  vec2 h = fract(uv + haloVec);
  float hw = 1.0 - clamp(length(vec2(0.5) - h) / 0.7071, 0.0, 1.0);
  sum += texture2D(u_image, h).rgb * vec3(0.7, 0.85, 1.0) * pow(hw, 3.0);
  gl_FragColor = vec4(sum, 1.0);
}
)";

// The final picture: chromatic aberration while sampling, both blooms and the flares added, the
// vignette, then greyscale.
const char* kCompose = R"(
precision mediump float;
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform sampler2D u_lensBloom;
uniform sampler2D u_flare;
uniform float u_bloomIntensity;
uniform float u_lensBloomIntensity;
uniform float u_flareIntensity;
uniform float u_aberration;
uniform float u_vignette;
uniform float u_grey;
uniform vec2 u_aspect;
varying vec2 v_uv;
void main() {
  vec2 fromCenter = v_uv - vec2(0.5);
  vec3 c;
  if (u_aberration > 0.0) {
    vec2 off = fromCenter * u_aberration;
    c.r = texture2D(u_scene, v_uv - off).r;
    c.g = texture2D(u_scene, v_uv).g;
    c.b = texture2D(u_scene, v_uv + off).b;
  } else {
    c = texture2D(u_scene, v_uv).rgb;
  }
  c += texture2D(u_bloom, v_uv).rgb * u_bloomIntensity;
  c += texture2D(u_lensBloom, v_uv).rgb * u_lensBloomIntensity;
  c += texture2D(u_flare, v_uv).rgb * u_flareIntensity;
  float d = length(fromCenter * u_aspect);
  c *= 1.0 - u_vignette * smoothstep(0.25, 0.85, d);
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(c, vec3(grey), u_grey);
  gl_FragColor = vec4(c, 1.0);
}
)";

// Leaves `unit` as the active one, so a later plain glBindTexture, such as the one in Ensure, acts
// on that unit.
void BindTexture(int unit, GLuint texture) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}
}  // namespace

// Needs the GL context still current. Targets whose effect was never switched on hold zero names,
// which Release skips.
GlPostProcess::~GlPostProcess() {
  for (Target* t : {&scene_, &bloomA_, &bloomB_, &lensA_, &lensB_, &flareA_, &flareB_}) Release(*t);
  if (quad_) glDeleteBuffers(1, &quad_);
  if (black_) glDeleteTextures(1, &black_);
}

// Stops at the first shader that does not build; `quad_` and `black_` are then still 0 and the
// destructor passes over them.
bool GlPostProcess::Init(std::string& error) {
  if (!bright_.Build(kQuadVertex, kBright, {"a_position"}, error)) return false;
  if (!blur_.Build(kQuadVertex, kBlur, {"a_position"}, error)) return false;
  if (!flare_.Build(kQuadVertex, kFlare, {"a_position"}, error)) return false;
  if (!compose_.Build(kQuadVertex, kCompose, {"a_position"}, error)) return false;
  // Corners in triangle-strip order. The vertex shader maps -1 to 0 and 1 to 1, so the quad covers
  // the whole viewport and the whole source texture.
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quad_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  // One black texel stands in for each effect that is off: the compose shader samples all its
  // inputs every time, and this one adds nothing.
  const std::uint8_t black[4] = {0, 0, 0, 255};
  glGenTextures(1, &black_);
  glBindTexture(GL_TEXTURE_2D, black_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
  // The default minifying filter expects mipmaps; without them or this line the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Makes the target on first use and gives it new storage only when the size changes, keeping the
// same GL names. When it does work it leaves this target's framebuffer bound, and when it returns
// early it binds nothing, so callers bind the framebuffer they want afterwards.
void GlPostProcess::Ensure(Target& t, int width, int height) {
  // A window of zero size still gets a 1 × 1 target, as a framebuffer cannot be complete with an
  // empty attachment.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (t.texture && t.width == width && t.height == height) return;
  if (!t.texture) {
    glGenTextures(1, &t.texture);
    glGenFramebuffers(1, &t.framebuffer);
  }
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The bright pass and the blur place their taps between texels and count on linear filtering to
  // average the neighbours.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // OpenGL ES 2.0 allows sizes that are not powers of two only with clamped edges; clamping also
  // keeps blur taps beyond the border from wrapping to the other side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  t.width = width;
  t.height = height;
}

// Clearing the struct lets a later Ensure build the target anew.
void GlPostProcess::Release(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.texture) glDeleteTextures(1, &t.texture);
  t = {};
}

void GlPostProcess::DrawQuad() {
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(0);
}

void GlPostProcess::BeginScene(int width, int height) {
  width_ = width;
  height_ = height;
  Ensure(scene_, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
  glViewport(0, 0, width, height);
}

// The result ends in `image`, and what `scratch` held is lost. Both must have the same size, and
// the viewport must already match it.
void GlPostProcess::Blur(Target& image, Target& scratch, float spreadPixels) {
  blur_.Use();
  glUniform1i(blur_.Uniform("u_image"), 0);
  GLint direction = blur_.Uniform("u_direction");
  for (int pass = 0; pass < 2; ++pass) {
    // Two passes of growing reach; the image is a quarter of the size, so a texel is 4 pixels.
    float spread = std::max(spreadPixels / 4.0f, 0.25f) * (pass == 0 ? 0.5f : 1.0f);
    // Horizontal into `scratch`, then vertical back: a texture cannot be read while it is being
    // drawn into.
    glBindFramebuffer(GL_FRAMEBUFFER, scratch.framebuffer);
    BindTexture(0, image.texture);
    // Dividing by the width turns texels into texture coordinates. A spread of 6 pixels is 1.5
    // texels, so the first pass steps 0.75 and the second 1.5; on an image 320 wide the latter is
    // 1.5 / 320.
    glUniform2f(direction, spread / static_cast<float>(image.width), 0);
    DrawQuad();
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    BindTexture(0, scratch.texture);
    glUniform2f(direction, 0, spread / static_cast<float>(image.height));
    DrawQuad();
  }
}

void GlPostProcess::Bloom(float threshold, float blurPixels, Target& out, Target& scratch) {
  int w = std::max(width_ / 4, 1), h = std::max(height_ / 4, 1);
  Ensure(out, w, h);
  Ensure(scratch, w, h);
  glViewport(0, 0, w, h);
  // Bound only after both Ensure calls, since either may have left its own framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, out.framebuffer);
  bright_.Use();
  BindTexture(0, scene_.texture);
  glUniform1i(bright_.Uniform("u_image"), 0);
  // Texels of the full-size scene, not of the quarter-size output: one pixel diagonally from the
  // block's centre is a corner shared by four texels, so each tap averages 2 × 2.
  glUniform2f(bright_.Uniform("u_texel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  // With a threshold of 0.6, a luminance of 0.9 keeps 0.3 / 0.9, a third of its colour.
  glUniform1f(bright_.Uniform("u_threshold"), threshold);
  DrawQuad();
  Blur(out, scratch, blurPixels);
}

void GlPostProcess::Compose(const FilterSettings& f, GLuint target, int x, int y, int w, int h) {
  // Each pass must replace what its target held, not mix with it. Blending stays off on return.
  glDisable(GL_BLEND);
  // Scene colours end at 1 and the luminance weights add up to 1, so a threshold of 1 or more
  // would let nothing through and the passes are skipped.
  bool bloom = f.bloom && f.bloomThreshold < 1;
  bool lensBloom = f.lensFlares && f.lensBloomThreshold < 1;
  bool flare = f.lensFlares && f.lensFlareThreshold < 1;
  if (bloom) Bloom(f.bloomThreshold, f.bloomBlurSize, bloomA_, bloomB_);
  if (lensBloom) Bloom(f.lensBloomThreshold, 6, lensA_, lensB_);
  if (flare) {
    // The flare source is its own bright pass (flare threshold); the ghosts are blurred once more.
    Bloom(f.lensFlareThreshold, 4, flareB_, flareA_);
    // The pair was handed to Bloom in swapped order so that the ghosts, drawn from B, land in A. B
    // is then free as scratch for the blur. The viewport is still the quarter size Bloom set.
    glBindFramebuffer(GL_FRAMEBUFFER, flareA_.framebuffer);
    flare_.Use();
    BindTexture(0, flareB_.texture);
    glUniform1i(flare_.Uniform("u_image"), 0);
    DrawQuad();
    Blur(flareA_, flareB_, 8);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  // The full size, not the rectangle's: the quad then lines up with the scene pixel for pixel,
  // where a smaller viewport would squeeze the whole scene into it.
  glViewport(0, 0, width_, height_);
  // Only the camera's own rectangle of the window takes the filtered picture.
  glEnable(GL_SCISSOR_TEST);
  // Counted from the bottom left corner, as GL does.
  glScissor(x, y, w, h);
  compose_.Use();
  BindTexture(0, scene_.texture);
  BindTexture(1, bloom ? bloomA_.texture : black_);
  BindTexture(2, lensBloom ? lensA_.texture : black_);
  BindTexture(3, flare ? flareA_.texture : black_);
  glUniform1i(compose_.Uniform("u_scene"), 0);
  glUniform1i(compose_.Uniform("u_bloom"), 1);
  glUniform1i(compose_.Uniform("u_lensBloom"), 2);
  glUniform1i(compose_.Uniform("u_flare"), 3);
  glUniform1f(compose_.Uniform("u_bloomIntensity"), bloom ? f.bloomIntensity : 0);
  glUniform1f(compose_.Uniform("u_lensBloomIntensity"), lensBloom ? f.lensBloomIntensity : 0);
  glUniform1f(compose_.Uniform("u_flareIntensity"), flare ? f.lensFlareIntensity : 0);
  float aspect = height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1;
  // At the edge (half a width from the centre) the channels sit `chromaticAberration` pixels apart.
  glUniform1f(compose_.Uniform("u_aberration"),
              f.vignette ? f.chromaticAberration / static_cast<float>(std::max(width_, 1)) : 0);
  // The vignette switch governs the chromatic aberration above as well.
  glUniform1f(compose_.Uniform("u_vignette"), f.vignette ? f.vignetteIntensity : 0);
  // Beyond 0 to 1 the shader's mix would overshoot the two colours.
  glUniform1f(compose_.Uniform("u_grey"), f.greyscale ? std::clamp(f.greyscaleAmount, 0.0f, 1.0f) : 0);
  // Scales the shorter side down so that the vignette is round in pixels: 1280 × 720 gives (1,
  // 0.5625), and 720 × 1280 gives (0.5625, 1).
  glUniform2f(compose_.Uniform("u_aspect"), aspect / std::max(aspect, 1.0f), 1.0f / std::max(aspect, 1.0f));
  DrawQuad();
  glDisable(GL_SCISSOR_TEST);
  // The scene texture must not stay bound for sampling when BeginScene next makes it the drawing
  // target.
  BindTexture(0, 0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace snail
