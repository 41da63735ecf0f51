// The desktop renderer: every camera's drawables with GL ES 2.0, its filters, the screen keyboard.
#include "platform/backend/gles2/GlRenderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string_view>

#include "platform/anim/Clip.h"
#include "platform/backend/gles2/GlGraphics.h"
#include "platform/backend/gles2/GlSurface.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/BloomAndLensFlares.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/render/Greyscale.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OptimisedBloom.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VignetteAndChromaticAberration.h"
#include "platform/render/draw/Canvas.h"
#include "platform/render/draw/SectorClip.h"
#include "platform/render/draw/Tessellation.h"

namespace snail {

namespace {
// Pictures unused for this many frames lose their cached tessellation.
constexpr std::uint64_t kEvictAfterFrames = 120;
// Text outlines: this fraction of the line height.
constexpr float kLabelOutline = 0.08f;
// Line spacing of multi-line labels, in line heights.
constexpr float kLineSpacing = 1.15f;
// Pictures of more opaque triangles than this are not looked at as rectangles that hide others.
constexpr std::size_t kMaxOccluderTriangles = 64;
// Pictures whose bounds end this many pixels outside the view are skipped: more than the one-pixel
// soft border that the renderer adds around every shape.
constexpr float kCullMargin = 4;

// The screen box around the canvas-unit box lo … hi placed by `m`.
void ScreenBounds(const Affine2& m, Vector2 lo, Vector2 hi, Vector2& outLo, Vector2& outHi) {
  // All four corners are placed, not just two, because `m` may rotate, shear or mirror the box:
  // afterwards the extremes can come from any corner, and `lo` can land above or to the right of
  // `hi`.
  const Vector2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  outLo = outHi = corners[0];
  for (const Vector2& p : corners) {
    outLo = {std::min(outLo.x, p.x), std::min(outLo.y, p.y)};
    outHi = {std::max(outHi.x, p.x), std::max(outHi.y, p.y)};
  }
}

// Whether two triangles' insides overlap: no edge normal of either separates them (touching
// edges, to rounding, do not count).
bool Overlap(const std::array<Vector2, 3>& s, const std::array<Vector2, 3>& t) {
  // A separating-axis test: for convex shapes such as triangles, it is enough to project both onto
  // the normals of the edges of each. One normal on which the two intervals do not overlap proves
  // them apart, and if none does they overlap.
  for (const auto* tri : {&s, &t})
    for (std::size_t e = 0; e < 3; ++e) {
      const Vector2 d = (*tri)[(e + 1) % 3] - (*tri)[e];
      const float len = d.magnitude();
      // A zero-length edge has no direction, so dividing by its length would give a useless
      // normal; the other edges decide.
      if (len == 0) continue;
      const Vector2 n{-d.y / len, d.x / len};
      float sMin = INFINITY, sMax = -INFINITY, tMin = INFINITY, tMax = -INFINITY;
      for (Vector2 p : s) {
        sMin = std::min(sMin, Vector2::Dot(p, n));
        sMax = std::max(sMax, Vector2::Dot(p, n));
      }
      for (Vector2 p : t) {
        tMin = std::min(tMin, Vector2::Dot(p, n));
        tMax = std::max(tMax, Vector2::Dot(p, n));
      }
      // The tolerance grows with the larger projected extent, so the test behaves alike at any
      // picture scale: for intervals up to 100 units wide, an overlap of 0.01 or less still counts
      // as touching. The floor of 1e-6 keeps it above zero for degenerate triangles.
      const float eps = 1e-4f * std::max({sMax - sMin, tMax - tMin, 1e-6f});
      if (sMax <= tMin + eps || tMax <= sMin + eps) return false;
    }
  return true;
}

// The x-y part of an affine 4×4 matrix (for points with z = 0).
Affine2 Flatten(const Matrix4x4& m) { return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]}; }

// Folds a camera's filter components into one plain settings value for the graphics. If two
// filters of the same kind are in the list, the later one overwrites the values of the earlier.
// The downcasts rely on `kind()` naming the real class, so a new kind needs a case here.
FilterSettings SettingsOf(const std::vector<ImageFilter*>& filters) {
  FilterSettings s;
  for (ImageFilter* f : filters) {
    switch (f->kind()) {
      case ImageFilterKind::Greyscale:
        s.greyscale = true;
        s.greyscaleAmount = static_cast<Greyscale*>(f)->amount;
        break;
      case ImageFilterKind::VignetteAndChromaticAberration: {
        auto* v = static_cast<VignetteAndChromaticAberration*>(f);
        s.vignette = true;
        s.vignetteIntensity = v->intensity;
        s.chromaticAberration = v->chromaticAberration;
        break;
      }
      case ImageFilterKind::OptimisedBloom: {
        auto* b = static_cast<OptimisedBloom*>(f);
        s.bloom = true;
        s.bloomThreshold = b->threshold;
        s.bloomIntensity = b->intensity;
        s.bloomBlurSize = b->blurSize;
        break;
      }
      case ImageFilterKind::BloomAndLensFlares: {
        auto* b = static_cast<BloomAndLensFlares*>(f);
        s.lensFlares = true;
        s.lensBloomThreshold = b->bloomThreshold;
        s.lensBloomIntensity = b->bloomIntensity;
        s.lensFlareThreshold = b->lensFlareThreshold;
        s.lensFlareIntensity = b->lensFlareIntensity;
        break;
      }
    }
  }
  // Done last, once all the filters have been merged, so the decision looks at the final values
  // and not at those of a filter that a later one has overwritten.
  return s.WithoutIdlePasses();
}

TextAlign AlignOf(TextLabel::Alignment a) {
  switch (a) {
    case TextLabel::Alignment::Left:
      return TextAlign::Left;
    case TextLabel::Alignment::Right:
      return TextAlign::Right;
    case TextLabel::Alignment::Center:
      break;
  }
  return TextAlign::Center;
}
}  // namespace

GlRenderer::GlRenderer(Engine& engine, GlGraphics& graphics, GlSurface& surface)
    : engine_(engine), graphics_(graphics), surface_(surface) {}

GlRenderer::~GlRenderer() {
  for (auto& [key, entry] : pictures_) graphics_.Release(entry.gpu);
  for (auto& [key, entry] : labels_) graphics_.Release(entry.gpu);
  for (auto& [key, entry] : fills_) graphics_.Release(entry.gpu);
  for (auto& [key, entry] : meshes_) graphics_.Release(entry.gpu);
}

GlRenderer& GlRenderer::Install(Engine& engine, GlGraphics& graphics, GlSurface& surface) {
  auto renderer = std::make_unique<GlRenderer>(engine, graphics, surface);
  // The reference is taken before the move because `renderer` is null afterwards. Moving the
  // unique_ptr hands over ownership without moving the object, so the reference stays good for as
  // long as the engine keeps the renderer.
  GlRenderer& ref = *renderer;
  engine.InstallSystem<Renderer>(std::move(renderer));
  return ref;
}

void GlRenderer::Draw() {
  // The game says nothing changed: a surface that keeps its picture shows it again undrawn.
  if (engine_.System<Display>().TakeRepeatLastPicture() && surface_.keepsLastPicture()) return;
  // Counts drawn frames only, as a repeated picture has returned above. Cache ages and the
  // keyboard's caret are measured in this count, so they stand still while the picture is
  // repeated.
  ++frame_;
  picturesDrawn_ = picturesCulled_ = 0;
  int w = 0, h = 0;
  surface_.DrawableSize(w, h);
  graphics_.BeginFrame(w, h);
  DrawableRegistry& registry = DrawableRegistry::Of(engine_);
  registry.CamerasInDrawOrder(cameras_);
  if (cameras_.empty()) {
    // Nothing looks at the world: show the menu colour rather than last frame's leftovers.
    graphics_.BeginCamera(Color(0x3B / 255.0f, 0x2A / 255.0f, 0x5A / 255.0f), {});
    graphics_.EndCamera();
  }
  for (Camera* camera : cameras_) DrawCamera(*camera);
  DrawScreenKeyboard();
  // Runs after all drawing, since the draw methods hold references into the caches while they
  // work. Looking only every 64th frame keeps the walk over the caches rare.
  if (frame_ % 64 == 0) EvictUnused();
}

void GlRenderer::DrawCamera(Camera& camera) {
  DrawableRegistry& registry = DrawableRegistry::Of(engine_);
  Rect r = camera.pixelRect();
  auto px = static_cast<int>(std::lround(r.x)), py = static_cast<int>(std::lround(r.y));
  auto pw = static_cast<int>(std::lround(r.width)), ph = static_cast<int>(std::lround(r.height));
  std::optional<Color> clear;
  if (camera.clearFlags() == Camera::ClearFlags::SolidColor) clear = camera.backgroundColor();
  registry.FiltersOn(camera, filters_);
  graphics_.BeginCamera(clear, SettingsOf(filters_), px, py, pw, ph);
  viewLo_ = {r.x - kCullMargin, r.y - kCullMargin};
  viewHi_ = {r.x + r.width + kCullMargin, r.y + r.height + kCullMargin};
  graphics_.batch().SetView(viewLo_, viewHi_);
  // Clip space (−1 … 1) → the camera's pixels.
  Affine2 clipToPixels{r.width / 2, 0, 0, r.height / 2, r.x + r.width / 2, r.y + r.height / 2};
  // Products apply from the right: world to clip space first, then clip space to pixels. For a
  // camera of 800 × 600 pixels at (0, 0), the clip point (0, 0) lands on (400, 300) and (1, 1) on
  // (800, 600).
  Affine2 worldToPixels = clipToPixels * Flatten(camera.worldToClipMatrix());
  registry.CollectDrawnBy(camera, drawn_);
  // FindHiddenRows reads both `drawn_` and `view_`, so it must come after these two are set for
  // this camera. It fills `hidden_` with one entry per drawable, which is why the loop below can
  // use the same index for both.
  view_ = r;
  FindHiddenRows(worldToPixels);
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    Drawable* d = drawn_[i];
    Affine2 objectToPixels = worldToPixels * Flatten(d->transform().localToWorldMatrix());
    switch (d->kind()) {
      case DrawableKind::Sprite:
        DrawSprite(*static_cast<Sprite*>(d), objectToPixels, hidden_[i]);
        break;
      case DrawableKind::Clip:
        DrawClip(*static_cast<Clip*>(d), objectToPixels);
        break;
      case DrawableKind::TextLabel:
        DrawLabel(*static_cast<TextLabel*>(d), objectToPixels);
        break;
      case DrawableKind::Image:
        DrawImage(*static_cast<Image*>(d), objectToPixels);
        break;
      case DrawableKind::Slider:
        DrawSlider(*static_cast<Slider*>(d), objectToPixels);
        break;
      case DrawableKind::Mesh:
        DrawMesh(*static_cast<MeshRenderer*>(d), objectToPixels);
        break;
    }
  }
  graphics_.EndCamera();
}

GlRenderer::CachedPicture& GlRenderer::PictureList(const Picture& picture, const std::shared_ptr<const void>& keepAlive,
                                                   float pixelsPerUnit) {
  // Detail in steps of powers of two (the nearest), so a zooming camera re-tessellates only now and
  // then; curves stay within half a pixel.
  int level = std::clamp(static_cast<int>(std::lround(std::log2(std::max(pixelsPerUnit, 1e-6f)))), -10, 14);
  // The level is part of the key, so a picture shown at two zooms has two entries. At 100 pixels
  // per unit log2 is about 6.64, which rounds to level 7, so the picture is tessellated for 128.
  // References into a std::map survive later insertions, so callers may keep the result until
  // eviction.
  CachedPicture& entry = pictures_[{&picture, level}];
  // `keepAlive` doubles as the mark of an entry already built, so callers must pass a non-null
  // owner. Holding it also stops the picture's address from being reused by another picture while
  // the entry exists, which would hand out the wrong drawing.
  if (!entry.keepAlive) {
    entry.keepAlive = keepAlive;
    Canvas canvas(entry.list);
    canvas.SetPixelsPerUnit(std::ldexp(1.0f, level));
    canvas.SetGlyphSource(graphics_.font());
    if (picture.draw) picture.draw(canvas);
    // Kept for as long as the picture is drawn: without the slack of its growth.
    entry.list.vertices.shrink_to_fit();
    entry.list.indices.shrink_to_fit();
    entry.list.batches.shrink_to_fit();
    if (!entry.list.vertices.empty()) {
      entry.lo = entry.hi = entry.list.vertices.front().position;
      for (const DrawVertex& v : entry.list.vertices) {
        entry.lo = {std::min(entry.lo.x, v.position.x), std::min(entry.lo.y, v.position.y)};
        entry.hi = {std::max(entry.hi.x, v.position.x), std::max(entry.hi.y, v.position.y)};
      }
      FindOpaqueRect(entry);
    }
  }
  entry.lastUsed = frame_;
  return entry;
}

int GlRenderer::drawCallsLastFrame() const { return graphics_.drawCalls(); }
const GlBatchRenderer::FrameStats& GlRenderer::frameStats() const { return graphics_.batch().stats(); }
void GlRenderer::SetCountPixels(bool on) { graphics_.batch().SetCountPixels(on); }

// Counts capacity rather than size, as reserved but unused room takes memory too. For meshes the
// vertex copy kept for comparison is added.
std::size_t GlRenderer::cacheBytes() const {
  auto bytes = [](const DrawList& list) {
    return list.vertices.capacity() * sizeof(DrawVertex) + list.indices.capacity() * sizeof(std::uint32_t) +
           list.batches.capacity() * sizeof(DrawBatch);
  };
  std::size_t total = 0;
  for (const auto& [key, entry] : pictures_) total += bytes(entry.list);
  for (const auto& [key, entry] : labels_) total += bytes(entry.list);
  for (const auto& [key, entry] : fills_) total += bytes(entry.list);
  for (const auto& [key, entry] : meshes_) total += bytes(entry.list) + entry.vertices.capacity() * sizeof(Vector3);
  return total;
}

void GlRenderer::EvictUnused() {
  // An evicted list's GPU copy goes with it.
  auto evict = [&](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      // An entry last used in frame 10 qualifies from frame 131 on, but with a sweep only every 64
      // frames it goes at frame 192. Written as a sum because the counters are unsigned:
      // subtracting from a small `frame_` would wrap around and evict everything at the start.
      if (it->second.lastUsed + kEvictAfterFrames < frame_) {
        // The release has to come before the erase, which destroys the handle.
        graphics_.Release(it->second.gpu);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(pictures_);
  evict(labels_);
  evict(fills_);
  evict(meshes_);
}

Affine2 GlRenderer::PictureToPixels(const Picture& picture, const Affine2& toPixels, bool flipX, bool flipY) {
  // The picture's (0, 0) … size rectangle sits around the object's origin by its pivot; a flip
  // mirrors it about the pivot.
  float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  // With a width of 4, a pivot of 0.5 and flipX, x becomes 2 − x: the left edge 0 goes to 2, the
  // right edge 4 to −2, and the pivot at 2 stays on the origin.
  Affine2 local{sx, 0, 0, sy, -sx * picture.pivot.x * picture.size.x, -sy * picture.pivot.y * picture.size.y};
  return toPixels * local;
}

void GlRenderer::DrawPicture(const Picture& picture, const std::shared_ptr<const void>& keepAlive,
                             const Affine2& toPixels, bool flipX, bool flipY, Color multiply, Color add,
                             const HiddenRows& hidden) {
  Affine2 m = PictureToPixels(picture, toPixels, flipX, flipY);
  CachedPicture& cached = PictureList(picture, keepAlive, m.MeanScale());
  // Skipped when its bounds, placed on the screen, miss the camera's view or lie in rows that an
  // opaque picture drawn later covers.
  Vector2 lo, hi;
  ScreenBounds(m, cached.lo, cached.hi, lo, hi);
  if (hi.x < viewLo_.x || lo.x > viewHi_.x || hi.y < viewLo_.y || lo.y > viewHi_.y ||
      hidden.Covers(lo.y - kCullMargin, hi.y + kCullMargin)) {
    ++picturesCulled_;
    return;
  }
  ++picturesDrawn_;
  if (hidden.empty()) {
    graphics_.DrawKept(cached.list, cached.gpu, m, multiply, add);
    return;
  }
  // The rows between the covered ones, from the bottom up: only those the picture and the view reach.
  const float bottom = std::max(lo.y, viewLo_.y) - kCullMargin, top = std::min(hi.y, viewHi_.y) + kCullMargin;
  // n hidden spans leave up to n + 1 gaps, so the loop runs once more than there are spans, with
  // open ends at both sides. A single span from 100 to 200 gives the gaps below 100 and above 200.
  // The walk relies on the spans being in ascending order and apart from each other.
  int from = INT_MIN;
  for (std::size_t i = 0; i <= hidden.size(); ++i) {
    const int to = i < hidden.size() ? hidden[i].from : INT_MAX;
    if (static_cast<float>(to) > bottom && static_cast<float>(from) < top) {
      graphics_.LimitRows(from, to);
      // The whole list is drawn again for each gap and the row limit cuts it down, so a span in
      // the middle of a picture saves pixels at the price of another draw.
      graphics_.DrawKept(cached.list, cached.gpu, m, multiply, add);
    }
    if (i < hidden.size()) from = hidden[i].to;
  }
  // The limit stays in force until changed, so it is lifted here; otherwise the drawables that
  // follow would be cut to this picture's last gap.
  graphics_.LimitRows(INT_MIN, INT_MAX);
}

void GlRenderer::FindOpaqueRect(CachedPicture& entry) {
  // The first opaque triangles, as long as they do not overlap, tile a rectangle when their areas
  // add up to their bounding box's (a backdrop's base; whatever is drawn over it later changes
  // nothing under it). Checked pair by pair, so only over the first few.
  const DrawList& list = entry.list;
  std::vector<std::array<Vector2, 3>> opaque;
  Vector2 lo, hi;
  double area = 0;
  for (std::size_t i = 0; i + 2 < list.indices.size() && opaque.size() < kMaxOccluderTriangles; i += 3) {
    const DrawVertex& a = list.vertices[list.indices[i]];
    const DrawVertex& b = list.vertices[list.indices[i + 1]];
    const DrawVertex& c = list.vertices[list.indices[i + 2]];
    // Translucent triangles, including the zero-alpha edges of soft borders, are passed over
    // rather than ending the search: they hide nothing themselves and do not weaken the opaque
    // ones.
    if (a.color.a != 255 || b.color.a != 255 || c.color.a != 255) continue;
    const std::array<Vector2, 3> t = {a.position, b.position, c.position};
    // Overlapping triangles would count their shared area twice, and the sum could then match the
    // box although part of it is bare. The search ends at the first overlap, but a rectangle
    // already found from the earlier triangles is kept, as those still cover it.
    for (const auto& other : opaque)
      if (Overlap(t, other)) return;
    if (opaque.empty()) lo = hi = t[0];
    for (Vector2 p : t) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Half the cross product of two edges, made positive because triangles may wind either way.
    // Summed in double so that many small areas do not drift past the tolerance below.
    area += std::fabs(static_cast<double>(t[1].x - t[0].x) * (t[2].y - t[0].y) -
                      static_cast<double>(t[2].x - t[0].x) * (t[1].y - t[0].y)) /
            2;
    opaque.push_back(t);
    // For a 10 × 4 rectangle split along its diagonal, the first triangle gives 20 against a box
    // of 40, the second brings the sum to 40 and the rectangle is recorded. The search goes on: a
    // larger rectangle completed later replaces it, while a stray triangle that breaks the match
    // leaves it as it was.
    const double box = static_cast<double>(hi.x - lo.x) * (hi.y - lo.y);
    if (box > 0 && std::fabs(area - box) <= box * 1e-4) {
      entry.opaqueRect = true;
      entry.opaqueLo = lo;
      entry.opaqueHi = hi;
    }
  }
}

void GlRenderer::FindHiddenRows(const Affine2& worldToPixels) {
  hidden_.assign(drawn_.size(), {});
  occluders_.clear();
  const float viewX0 = view_.x, viewX1 = view_.x + view_.width;
  // From the top of the pile down: each sprite is hidden by the rectangles drawn after it.
  for (std::size_t i = drawn_.size(); i-- > 0;) {
    // Other kinds of drawable neither hide anything nor get hidden rows; their entries in
    // `hidden_` stay empty.
    if (drawn_[i]->kind() != DrawableKind::Sprite) continue;
    const auto& sprite = *static_cast<const Sprite*>(drawn_[i]);
    if (!sprite.picture()) continue;
    const Affine2 m =
        PictureToPixels(*sprite.picture(), worldToPixels * Flatten(sprite.transform().localToWorldMatrix()),
                        sprite.flipX(), sprite.flipY());
    // The matrix is worked out just as DrawPicture does later, so both arrive at the same cache
    // entry and the picture is tessellated once for the two passes.
    CachedPicture& cached = PictureList(*sprite.picture(), sprite.picture(), m.MeanScale());
    Vector2 lo, hi;
    ScreenBounds(m, cached.lo, cached.hi, lo, hi);
    // The columns it shows, with room for its soft border.
    const float x0 = std::max(lo.x - kCullMargin, viewX0), x1 = std::min(hi.x + kCullMargin, viewX1);
    for (const Occluder& o : occluders_)
      if (static_cast<float>(o.x0) <= x0 && static_cast<float>(o.x1) >= x1) hidden_[i].Add(o.y0, o.y1);
    // An opaque rectangle, square to the screen, not tinted translucent: it hides what lies under it
    // (its whole pixels only, the soft border's row left to blend).
    if (cached.opaqueRect && m.b == 0 && m.c == 0 && sprite.color().a >= 1) {
      Vector2 olo, ohi;
      ScreenBounds(m, cached.opaqueLo, cached.opaqueHi, olo, ohi);
      // Rounded inwards so that only fully covered pixels count: 10.3 … 99.8 becomes 11 … 99.
      // Rounding outwards would drop rows that still show through at the rectangle's edge.
      Occluder o{static_cast<int>(std::ceil(olo.x)), static_cast<int>(std::floor(ohi.x)),
                 static_cast<int>(std::ceil(olo.y)), static_cast<int>(std::floor(ohi.y))};
      // Added only after this sprite's own rows were tested, so a sprite never hides itself, only
      // those drawn before it. Rectangles thinner than a whole pixel are left out.
      if (o.x1 > o.x0 && o.y1 > o.y0) occluders_.push_back(o);
    }
  }
}

void GlRenderer::DrawSprite(const Sprite& sprite, const Affine2& toPixels, const HiddenRows& hidden) {
  if (!sprite.picture()) return;
  DrawPicture(*sprite.picture(), sprite.picture(), toPixels, sprite.flipX(), sprite.flipY(), sprite.color(),
              Color::Clear(), hidden);
}

void GlRenderer::DrawClip(const Clip& clip, const Affine2& toPixels) {
  const Picture* picture = clip.currentPicture();
  if (!picture) return;
  // The frame's picture comes as a plain pointer, so the clip's asset is passed as the owner that
  // the cache entry keeps alive.
  DrawPicture(*picture, clip.asset(), toPixels, false, false, clip.colorMultiplier(), clip.colorOffset(), HiddenRows{});
}

void GlRenderer::DrawLabel(const TextLabel& label, const Affine2& toPixels) {
  if (label.text().empty() || !graphics_.font()) return;
  CachedLabel& cached = labels_[&label];
  cached.lastUsed = frame_;
  const int align = static_cast<int>(label.alignment());
  // The key is only the label's address, so every input that shapes the text is compared as well.
  // This also covers a new label created at the address of a destroyed one. Position and scale are
  // missing on purpose: they are applied by `toPixels` when drawing.
  if (cached.list.empty() || cached.text != label.text() || cached.size != label.fontSize() ||
      cached.color != label.color() || cached.outline != label.outline() ||
      cached.outlineColor != label.outlineColor() || cached.align != align) {
    cached.text = label.text();
    cached.size = label.fontSize();
    cached.color = label.color();
    cached.outline = label.outline();
    cached.outlineColor = label.outlineColor();
    cached.align = align;
    cached.list.Clear();
    // Tells the graphics that the copy on the GPU no longer matches the list; without it the old
    // text would stay on screen.
    cached.gpu.stale = true;
    Canvas canvas(cached.list);
    canvas.SetGlyphSource(graphics_.font());
    TextStyle style;
    style.size = label.fontSize();
    style.color = label.color();
    style.align = AlignOf(label.alignment());
    style.baseline = TextBaseline::Middle;
    style.outlineWidth = label.outline() ? kLabelOutline * label.fontSize() : 0;
    style.outlineColor = label.outlineColor();
    // The anchor is the vertical middle of the whole block of lines.
    std::string_view text = label.text();
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float step = label.fontSize() * kLineSpacing;
    // Two lines at size 20 have a step of 23, so their middles lie at 11.5 and −11.5, centred on
    // the anchor; a single line sits at 0.
    float y = step * static_cast<float>(lines - 1) / 2;
    // `<=` lets a text that ends in a newline run once more for its empty last line, matching the
    // count above. After the last line `start` is one past the size, which ends the loop.
    for (std::size_t start = 0; start <= text.size(); y -= step) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      canvas.Text(text.substr(start, end - start), {0, y}, style);
      start = end + 1;
    }
  }
  graphics_.DrawKept(cached.list, cached.gpu, toPixels);
}

void GlRenderer::DrawImage(const Image& image, const Affine2& toPixels) {
  Vector2 size = image.size();
  // Without a picture `units` equals `size`, so a zero side would be divided by itself below.
  if (size.x == 0 || size.y == 0) return;
  const Picture* picture = image.picture().get();
  Vector2 pivot = picture ? picture->pivot : Vector2{0.5f, 0.5f};
  // Image space: the picture's units (or the rectangle's own), stretched onto `size`.
  Vector2 units = picture ? picture->size : size;
  // A picture 200 units wide shown at a size of 400 is scaled by 2 across. The offset is in terms
  // of the shown size because it is applied after the scaling.
  Affine2 local{size.x / units.x, 0, 0, size.y / units.y, -pivot.x * size.x, -pivot.y * size.y};
  Affine2 m = toPixels * local;
  const DrawList* list;
  GpuListHandle* gpu = nullptr;  // none for the one-off rectangle
  if (picture) {
    CachedPicture& cached = PictureList(*picture, image.picture(), m.MeanScale());
    list = &cached.list;
    gpu = &cached.gpu;
  } else {
    scratch_.Clear();
    Canvas canvas(scratch_);
    canvas.SetAntialias(false);  // interface rectangles sit on whole pixels
    canvas.Rect({0, 0}, units, Color::White());
    list = &scratch_;
  }
  if (image.fillMethod() == Image::FillMethod::Radial && image.fillAmount() < 1) {
    if (image.fillAmount() <= 0) return;
    float sweep = image.fillAmount() * 360.0f;
    float start = image.fillStartAngle();
    clipped_.Clear();
    // Angles are measured on the image as shown; its own units may be stretched.
    Vector2 center = units * 0.5f;
    float a0 = image.fillClockwise() ? start - sweep : start;
    float a1 = image.fillClockwise() ? start : start + sweep;
    auto stretched = [&](float degrees) {
      float r = degrees * 3.14159265f / 180.0f;
      // Converts an angle seen on screen into the image's own units by undoing the stretch on each
      // axis. For a 1 × 1 picture shown at 2 × 1, 45° on screen is about 63.4° in the picture.
      return std::atan2(std::sin(r) * units.y / size.y, std::cos(r) * units.x / size.x) * 180.0f / 3.14159265f;
    };
    // atan2 returns angles between −180 and 180, so the end can come out below the start and is
    // raised by full turns. Starting at 90 and filling half counter-clockwise ends at 270, which
    // comes back as −90 and is raised to 270 again.
    float s0 = stretched(a0), s1 = stretched(a1);
    while (s1 <= s0) s1 += 360;
    // Just short of a full turn both ends fall on nearly the same angle, and rounding could turn
    // the whole disc into a sliver, so the full turn is set outright.
    if (sweep >= 359.999f) s1 = s0 + 360;
    CachedFill& fill = fills_[&image];
    fill.lastUsed = frame_;
    // The plain rectangle is always built in `scratch_`, so `source` alone cannot tell one size
    // from another; `units` does. A change of stretch shows up in the two angles.
    if (fill.source != list || fill.picture != picture || fill.units != units || fill.center != center ||
        fill.from != s0 || fill.to != s1) {
      fill.source = list;
      fill.picture = picture;
      fill.units = units;
      fill.center = center;
      fill.from = s0;
      fill.to = s1;
      fill.list.Clear();
      fill.gpu.stale = true;
      ClipToSector(*list, center, s0, s1, fill.list);
    }
    list = &fill.list;
    gpu = &fill.gpu;
  }
  if (gpu)
    graphics_.DrawKept(*list, *gpu, m, image.color());
  else
    graphics_.Draw(*list, m, image.color());
}

void GlRenderer::DrawSlider(const Slider& slider, const Affine2& toPixels) {
  Vector2 size = slider.size();
  if (size.x <= 0 || size.y <= 0) return;
  scratch_.Clear();
  Canvas canvas(scratch_);
  canvas.SetPixelsPerUnit(toPixels.MeanScale());
  float r = size.y / 2;
  Vector2 lo{-size.x / 2, -size.y / 2}, hi{size.x / 2, size.y / 2};
  canvas.RoundedRect(lo, hi, r, slider.backgroundColor());
  float knobX = lo.x + slider.value() * size.x;
  // The fill is never narrower than its two round ends. On a 100 × 20 slider at 0.05 the knob is
  // at −45 but the fill reaches −30, since 2r is 20; at zero no fill is drawn at all.
  if (slider.value() > 0) canvas.RoundedRect(lo, {std::max(knobX, lo.x + 2 * r), hi.y}, r, slider.fillColor());
  canvas.FillOutlined(Path::Circle({knobX, 0}, size.y * 0.8f, canvas.Tolerance()), slider.knobColor(), size.y * 0.12f);
  graphics_.Draw(scratch_, toPixels);
}

void GlRenderer::DrawMesh(const MeshRenderer& renderer, const Affine2& toPixels) {
  const MeshFilter* filter = renderer.meshFilter();
  if (!filter || renderer.materials().empty()) return;
  const Mesh& mesh = filter->mesh();
  // The size of one screen pixel in the mesh's units, used as the width of the soft edge: 0.02 at
  // 50 pixels per unit. It is compared exactly below, so any change of scale tessellates the mesh
  // again.
  float pixel = 1.0f / std::max(toPixels.MeanScale(), 1e-6f);
  CachedMesh& cached = meshes_[&renderer];
  cached.lastUsed = frame_;
  // Tessellated again only when what it is made of changed: a pie that is not being redrawn costs
  // a comparison, not a triangulation.
  bool same = cached.pixel == pixel && cached.vertices == mesh.vertices() &&
              cached.triangles.size() == static_cast<std::size_t>(mesh.subMeshCount()) &&
              cached.colors.size() == cached.triangles.size();
  // `same` is tested first, because the stored vectors may only be indexed once their sizes are
  // known to match the number of sub-meshes.
  for (int sub = 0; same && sub < mesh.subMeshCount(); ++sub) {
    const Material* material = renderer.MaterialFor(sub);
    same = cached.triangles[static_cast<std::size_t>(sub)] == mesh.triangles(sub) &&
           cached.colors[static_cast<std::size_t>(sub)] == (material ? material->color : Color::Clear());
  }
  if (!same) {
    cached.pixel = pixel;
    cached.vertices = mesh.vertices();
    cached.triangles.clear();
    cached.colors.clear();
    DrawList& list = cached.list;
    list.Clear();
    cached.gpu.stale = true;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
      const std::vector<int>& tris = mesh.triangles(sub);
      const Material* material = renderer.MaterialFor(sub);
      cached.triangles.push_back(tris);
      cached.colors.push_back(material ? material->color : Color::Clear());
      // Skipped only after its triangles and colour have been stored, so the stored counts still
      // equal the number of sub-meshes. Otherwise the mesh would look changed in every frame.
      if (tris.empty() || !material) continue;
      // Each sub-mesh gets its own soft outline, so neighbouring slices blend rather than step.
      Tessellation tess(pixel);
      // All the mesh's vertices are added for each sub-mesh, even unused ones, so its triangle
      // indices can be used as they are.
      for (const Vector3& v : mesh.vertices()) tess.Add({v.x, v.y});
      for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        tess.Triangle(static_cast<std::uint32_t>(tris[i]), static_cast<std::uint32_t>(tris[i + 1]),
                      static_cast<std::uint32_t>(tris[i + 2]));
      tess.AddBoundaryFringe();
      Rgba8 color = ToRgba8(material->color);
      // Each tessellation numbers its vertices from zero, while the list holds those of the
      // earlier sub-meshes too, so the indices are shifted by what is already there.
      auto base = static_cast<std::uint32_t>(list.vertices.size());
      for (const TessVertex& v : tess.vertices) {
        DrawVertex dv;
        dv.position = v.position;
        dv.extrude = v.extrude;
        dv.color = color;
        // The outer fringe vertices keep the colour and lose only their alpha, so the edge fades
        // out without a dark rim.
        if (v.fringe) dv.color.a = 0;
        list.vertices.push_back(dv);
      }
      for (std::size_t i = 0; i + 2 < tess.indices.size(); i += 3)
        list.AddTriangle(base + tess.indices[i], base + tess.indices[i + 1], base + tess.indices[i + 2]);
    }
  }
  graphics_.DrawKept(cached.list, cached.gpu, toPixels);
}

void GlRenderer::DrawScreenKeyboard() {
  InputSystem* input = engine_.FindSystem<InputSystem>();
  if (!input || !input->keyboard().active()) return;
  const ScreenKeyboard& keyboard = input->keyboard();
  int w = graphics_.width(), h = graphics_.height();
  // A tenth of the picture's height but at least 48 pixels: 108 at a height of 1080, and 48 at
  // 400. Margins and text sizes below follow from it.
  float height = std::max(48.0f, static_cast<float>(h) * 0.1f);
  scratch_.Clear();
  Canvas canvas(scratch_);
  canvas.SetGlyphSource(graphics_.font());
  canvas.Rect({0, 0}, {static_cast<float>(w), height * 1.6f}, Color(0.1f, 0.07f, 0.16f, 0.85f));
  float margin = height * 0.3f;
  canvas.FillOutlined(Path::RoundedRect({margin, margin}, {static_cast<float>(w) - margin, margin + height},
                                        height * 0.3f, canvas.Tolerance()),
                      Color::White(), 3.0f);
  TextStyle style;
  style.size = height * 0.55f;
  style.baseline = TextBaseline::Middle;
  bool empty = keyboard.text().empty();
  std::string shown = empty ? keyboard.options().placeholder
                            : (keyboard.options().secure ? std::string(keyboard.text().size(), '*') : keyboard.text());
  style.color = empty ? Color(0.55f, 0.5f, 0.6f) : Color(0.17f, 0.13f, 0.2f);
  Vector2 at{margin * 2, margin + height / 2};
  canvas.Text(shown, at, style);
  // A caret after the text, blinking twice a second.
  if ((frame_ / 30) % 2 == 0) {
    // With no text the caret stands at the start of the field, in front of the placeholder, which
    // is not input.
    float x = at.x + (empty ? 0 : canvas.MeasureText(shown, style.size)) + 3;
    canvas.Rect({x, at.y - style.size * 0.4f}, {x + 3, at.y + style.size * 0.4f}, Color(0.17f, 0.13f, 0.2f));
  }
  TextStyle hint;
  hint.size = height * 0.28f;
  hint.align = TextAlign::Right;
  hint.baseline = TextBaseline::Middle;
  hint.color = Color(1, 1, 1, 0.8f);
  canvas.Text("Enter: done", {static_cast<float>(w) - margin * 1.5f, margin + height + margin * 0.9f}, hint);
  // Begun without a clear colour and without filters, so the bar is laid over the finished
  // cameras. The canvas was filled in target pixels, hence the identity transform.
  graphics_.BeginCamera(std::nullopt, {});
  graphics_.Draw(scratch_, Affine2::Identity());
  graphics_.EndCamera();
}

}  // namespace snail
