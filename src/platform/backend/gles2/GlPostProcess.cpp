// The camera filters as post-process passes over an offscreen framebuffer.
#include "platform/backend/gles2/GlPostProcess.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <GLES2/gl2ext.h>

#include "platform/core/Log.h"

namespace snail {

namespace {
constexpr const char* kQuadVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
  v_uv = a_position * 0.5 + 0.5;
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The composition's quad also carries the chromatic aberration's sample points: they move
// linearly across the screen, so interpolating them is exact, and a software renderer samples
// from interpolated points much faster than from points worked out per pixel.
constexpr const char* kComposeVertex = R"(
attribute vec2 a_position;
uniform float u_aberration;
varying vec2 v_uv;
varying vec2 v_red;
varying vec2 v_blue;
void main() {
  v_uv = a_position * 0.5 + 0.5;
  vec2 off = (v_uv - vec2(0.5)) * u_aberration;
  v_red = v_uv - off;
  v_blue = v_uv + off;
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// How much the vignette leaves of a point's light. It changes slowly, so it is worked out once a
// glow texel (in the glow texture's alpha) and the composition reads it back filtered.
constexpr const char* kVignetteFactor = R"(
precision mediump float;
uniform float u_vignette;  // 0: none
uniform vec2 u_aspect;
float Vignette(vec2 uv) {
  return 1.0 - u_vignette * smoothstep(0.25, 0.85, length((uv - vec2(0.5)) * u_aspect));
}
)";

// The bright pass and the first half of the blur in one: five bilinear taps across the scene, each
// passing what is brighter than the blooms' thresholds, scaled by how far its luminance lies above
// (so a pale sky does not glow, a white sun does) and by their intensities, summed into rgb (a
// quarter of the value, to keep headroom in eight bits). Alpha carries the lens flares' source: the
// luminance above the flare threshold.
constexpr const char* kBright = R"(
precision mediump float;
uniform sampler2D u_image;
uniform vec2 u_direction;  // one blur step, in uv
uniform vec2 u_bloom;      // threshold, intensity (intensity 0: off)
uniform vec2 u_lensBloom;  // threshold, intensity
uniform float u_flareThreshold;
varying vec2 v_uv;
float Pass(float brightness, float threshold) {
  return max(brightness - threshold, 0.0) / max(brightness, 0.0001);
}
vec4 Bright(vec2 uv) {
  vec3 c = texture2D(u_image, uv).rgb;
  float b = dot(c, vec3(0.2126, 0.7152, 0.0722));
  vec3 glow = c * (Pass(b, u_bloom.x) * u_bloom.y + Pass(b, u_lensBloom.x) * u_lensBloom.y);
  return vec4(glow * 0.25, max(b - u_flareThreshold, 0.0));
}
void main() {
  vec2 o1 = u_direction * 1.3846154;
  vec2 o2 = u_direction * 3.2307692;
  gl_FragColor = Bright(v_uv) * 0.2270270 + (Bright(v_uv + o1) + Bright(v_uv - o1)) * 0.3162162 +
                 (Bright(v_uv + o2) + Bright(v_uv - o2)) * 0.0702703;
}
)";

// The blur down, and (with FLARES) the lens flares added: ghosts of the flare source (alpha)
// mirrored through the centre, each tinted a little differently as a lens's coatings split them,
// and a halo ring. One pass, so the composition reads a single glow texture; its alpha takes the
// vignette.
constexpr const char* kBlurFlares = R"(
uniform sampler2D u_image;
uniform vec2 u_direction;
uniform float u_flareIntensity;  // a quarter of the filter's, like the glow
varying vec2 v_uv;
void main() {
  vec2 o1 = u_direction * 1.3846154;
  vec2 o2 = u_direction * 3.2307692;
  vec4 c = texture2D(u_image, v_uv) * 0.2270270;
  c += (texture2D(u_image, v_uv + o1) + texture2D(u_image, v_uv - o1)) * 0.3162162;
  c += (texture2D(u_image, v_uv + o2) + texture2D(u_image, v_uv - o2)) * 0.0702703;
#ifdef FLARES
  vec2 uv = vec2(1.0) - v_uv;
  vec2 ghostVec = (vec2(0.5) - uv) * 0.45;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 5; ++i) {
    vec2 o = fract(uv + ghostVec * float(i));
    float w = 1.0 - clamp(length(vec2(0.5) - o) / 0.7071, 0.0, 1.0);
    vec3 tint = vec3(1.0 - 0.15 * float(i), 0.7 + 0.1 * float(i), 0.5 + 0.15 * float(i));
    // Two taps down, since the source is only blurred across so far.
    float a = texture2D(u_image, o + u_direction * 1.5).a + texture2D(u_image, o - u_direction * 1.5).a;
    sum += a * 0.5 * tint * w * w;
  }
  vec2 haloVec = normalize(ghostVec + vec2(0.00001)) * 0.45;
  vec2 h = fract(uv + haloVec);
  float hw = 1.0 - clamp(length(vec2(0.5) - h) / 0.7071, 0.0, 1.0);
  sum += texture2D(u_image, h).a * vec3(0.7, 0.85, 1.0) * pow(hw, 3.0);
  c.rgb += sum * u_flareIntensity;
#endif
  gl_FragColor = vec4(c.rgb, Vignette(v_uv));
}
)";

// The vignette alone, where nothing glows.
constexpr const char* kVignetteOnly = R"(
varying vec2 v_uv;
void main() {
  gl_FragColor = vec4(0.0, 0.0, 0.0, Vignette(v_uv));
}
)";

// The final picture: chromatic aberration while sampling, the glow (blooms and flares) added and
// the vignette applied (both from the glow texture), then greyscale. Built in variants for the
// filters that are on, so a pixel reads only the textures it needs: on a software renderer this
// pass is most of the filters' cost.
constexpr const char* kCompose = R"(
precision mediump float;
uniform sampler2D u_scene;
uniform sampler2D u_glow;
uniform float u_grey;
varying vec2 v_uv;
varying vec2 v_red;
varying vec2 v_blue;
void main() {
#ifdef ABERRATION
  vec3 c = vec3(texture2D(u_scene, v_red).r, texture2D(u_scene, v_uv).g, texture2D(u_scene, v_blue).b);
#else
  vec3 c = texture2D(u_scene, v_uv).rgb;
#endif
#ifdef GLOW
  vec4 glow = texture2D(u_glow, v_uv);
  c = (c + glow.rgb * 4.0) * glow.a;
#endif
#ifdef GREY
  c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), u_grey);
#endif
  gl_FragColor = vec4(c, 1.0);
}
)";

void BindTexture(int unit, GLuint texture) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture);
}
}  // namespace

GlPostProcess::~GlPostProcess() {
  for (Target* t : {&scene_, &glow_, &scratch_}) Release(*t);
  if (quad_) glDeleteBuffers(1, &quad_);
}

bool GlPostProcess::Init(std::string& /*error*/) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  bgra_ = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quad_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  return true;
}

bool GlPostProcess::Ready() {
  if (shaders_ == Shaders::NotBuilt) {
    std::string error;
    shaders_ = BuildShaders(error) ? Shaders::Built : Shaders::Failed;
    glReleaseShaderCompiler();
    if (shaders_ == Shaders::Failed) Log::Error("Camera filter shaders failed, drawing without filters: " + error);
  }
  return shaders_ == Shaders::Built;
}

bool GlPostProcess::BuildShaders(std::string& error) {
  if (!bright_.Build(kQuadVertex, kBright, {"a_position"}, error)) return false;
  for (int flares = 0; flares < 2; ++flares) {
    std::string source = std::string(flares ? "#define FLARES\n" : "") + kVignetteFactor + kBlurFlares;
    if (!blur_[flares].Build(kQuadVertex, source.c_str(), {"a_position"}, error)) return false;
  }
  std::string vignette = std::string(kVignetteFactor) + kVignetteOnly;
  if (!vignette_.Build(kQuadVertex, vignette.c_str(), {"a_position"}, error)) return false;
  // The composition without filters proves the compiler; the other variants are built on first use
  // (each costs the software renderer memory).
  return ComposeVariant(0, error) != nullptr;
}

GlShader* GlPostProcess::ComposeVariant(int variant, std::string& error) {
  GlShader& shader = compose_[variant];
  if (shader.program()) return &shader;
  std::string source = std::string(variant & kAberration ? "#define ABERRATION\n" : "") +
                       (variant & kGlow ? "#define GLOW\n" : "") + (variant & kGrey ? "#define GREY\n" : "") + kCompose;
  bool built = shader.Build(kComposeVertex, source.c_str(), {"a_position"}, error);
  glReleaseShaderCompiler();
  return built ? &shader : nullptr;
}

void GlPostProcess::Ensure(Target& t, int width, int height, GLint filter) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (t.texture && t.width == width && t.height == height) return;
  if (!t.texture) {
    glGenTextures(1, &t.texture);
    glGenFramebuffers(1, &t.framebuffer);
  }
  glBindTexture(GL_TEXTURE_2D, t.texture);
  // BGRA where the driver has it: the window's own layout, which a software renderer fills on its
  // fast path (in RGBA every scene triangle would take its slow one).
  GLenum format = bgra_ ? GL_BGRA_EXT : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  t.width = width;
  t.height = height;
}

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
  // Read back pixel for pixel: nearest sampling is exact there, and much cheaper in software.
  Ensure(scene_, width, height, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
  glViewport(0, 0, width, height);
}

void GlPostProcess::Compose(const FilterSettings& f, GLuint target, int x, int y, int w, int h) {
  glDisable(GL_BLEND);
  // Thresholds of 1 and more pass nothing (the flash's sweep ends on 4).
  bool bloom = f.bloom && f.bloomThreshold < 1;
  bool lensBloom = f.lensFlares && f.lensBloomThreshold < 1;
  bool flare = f.lensFlares && f.lensFlareThreshold < 1;
  bool glow = bloom || lensBloom || flare;
  // The small glow texture holds the blooms and flares in rgb and the vignette in alpha.
  bool glowTexture = glow || f.vignette;
  if (glowTexture) {
    int qw = std::max(width_ / kGlowDivisor, 1), qh = std::max(height_ / kGlowDivisor, 1);
    Ensure(glow_, qw, qh);
    glViewport(0, 0, qw, qh);
    GlShader* last = &vignette_;
    if (glow) {
      // Both blooms and the flares' source: bright pass with the blur across, then the blur down,
      // at a small size (a texel is kGlowDivisor pixels); the flares from that. Few passes: on a
      // software renderer each pass that reads the last one waits for all of it.
      Ensure(scratch_, qw, qh);
      float spread = std::max((bloom ? f.bloomBlurSize : 6) / static_cast<float>(kGlowDivisor), 0.25f);
      glBindTexture(GL_TEXTURE_2D, scene_.texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glBindFramebuffer(GL_FRAMEBUFFER, scratch_.framebuffer);
      bright_.Use();
      glUniform1i(bright_.Uniform("u_image"), 0);
      glUniform2f(bright_.Uniform("u_direction"), spread / static_cast<float>(qw), 0);
      glUniform2f(bright_.Uniform("u_bloom"), f.bloomThreshold, bloom ? f.bloomIntensity : 0);
      glUniform2f(bright_.Uniform("u_lensBloom"), f.lensBloomThreshold, lensBloom ? f.lensBloomIntensity : 0);
      glUniform1f(bright_.Uniform("u_flareThreshold"), flare ? f.lensFlareThreshold : 2);
      DrawQuad();
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      BindTexture(0, scratch_.texture);
      last = &blur_[flare ? 1 : 0];
      last->Use();
      glUniform1i(last->Uniform("u_image"), 0);
      glUniform2f(last->Uniform("u_direction"), 0, spread / static_cast<float>(qh));
      glUniform1f(last->Uniform("u_flareIntensity"), f.lensFlareIntensity * 0.25f);
    } else {
      vignette_.Use();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, glow_.framebuffer);
    float aspect = height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1;
    glUniform1f(last->Uniform("u_vignette"), f.vignette ? f.vignetteIntensity : 0);
    glUniform2f(last->Uniform("u_aspect"), aspect / std::max(aspect, 1.0f), 1.0f / std::max(aspect, 1.0f));
    DrawQuad();
    BindTexture(0, 0);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width_, height_);
  // Only the camera's own rectangle of the window takes the filtered picture.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  int variant = (f.vignette ? kAberration : 0) | (glowTexture ? kGlow : 0) | (f.greyscale ? kGrey : 0);
  std::string error;
  GlShader* built = ComposeVariant(variant, error);
  if (!built) {
    // Built from the same source as the plain variant, so this is a driver failing: show the scene.
    if (!composeFailureLogged_) Log::Error("Camera filter shader failed: " + error);
    composeFailureLogged_ = true;
    built = ComposeVariant(0, error);
    if (!built) return;
  }
  GlShader& compose = *built;
  compose.Use();
  BindTexture(0, scene_.texture);
  BindTexture(1, glowTexture ? glow_.texture : 0);
  glUniform1i(compose.Uniform("u_scene"), 0);
  glUniform1i(compose.Uniform("u_glow"), 1);
  // At the edge (half a width from the centre) the channels sit `chromaticAberration` pixels apart.
  glUniform1f(compose.Uniform("u_aberration"), f.chromaticAberration / static_cast<float>(std::max(width_, 1)));
  glUniform1f(compose.Uniform("u_grey"), std::clamp(f.greyscaleAmount, 0.0f, 1.0f));
  DrawQuad();
  glDisable(GL_SCISSOR_TEST);
  // Leave no target bound as a texture: drawing into a texture that is still bound for sampling
  // makes the driver flush at every draw.
  for (int unit = 1; unit >= 0; --unit) BindTexture(unit, 0);
}

}  // namespace snail
