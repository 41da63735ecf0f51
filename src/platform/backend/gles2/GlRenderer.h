// The desktop renderer: draws every camera's sprites, clips, labels, interface images, sliders and
// meshes with GL ES 2.0, then its filters, then the screen keyboard over everything.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/gles2/GlBatchRenderer.h"
#include "platform/backend/gles2/HiddenRows.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/draw/Affine2.h"
#include "platform/render/draw/DrawList.h"

namespace snail {

class Camera;
class Clip;
class Drawable;
class Engine;
class GlGraphics;
class Image;
class ImageFilter;
class MeshRenderer;
class GlSurface;
class Slider;
class Sprite;
class TextLabel;
struct Picture;

class GlRenderer final : public Renderer {
 public:
  GlRenderer(Engine& engine, GlGraphics& graphics, GlSurface& surface);
  // Installs it as the engine's renderer.
  static GlRenderer& Install(Engine& engine, GlGraphics& graphics, GlSurface& surface);
  // Gives the kept lists' GPU copies back (the graphics outlive the renderer).
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Draw() override;

  // How many pictures have a tessellation cached (for tests and the frame benchmark).
  std::size_t cachedPictures() const { return pictures_.size(); }
  // Pictures (sprites and clip frames) drawn and skipped as outside their camera's view last frame.
  int picturesDrawn() const { return picturesDrawn_; }
  // Bytes held by the kept tessellations (pictures, labels, fills, meshes), for the memory report.
  std::size_t cacheBytes() const;
  std::size_t cachedEntries() const { return pictures_.size() + labels_.size() + fills_.size() + meshes_.size(); }
  int picturesCulled() const { return picturesCulled_; }
  // Draw calls of the last frame's triangles (filter passes not counted).
  int drawCallsLastFrame() const;
  // What the last frame asked of the GPU (see GlBatchRenderer::FrameStats), and whether to count
  // its pixels too (a walk over every triangle: for benchmarks).
  const GlBatchRenderer::FrameStats& frameStats() const;
  void SetCountPixels(bool on);

 private:
  struct CachedPicture {
    std::shared_ptr<const void> keepAlive;  // the picture (or its clip asset), so the key stays unique
    DrawList list;
    GpuListHandle gpu;
    Vector2 lo, hi;  // the list's bounds, canvas units
    // When its opaque triangles tile a rectangle (a backdrop band), that rectangle: it hides
    // whatever was drawn under it.
    bool opaqueRect = false;
    Vector2 opaqueLo, opaqueHi;
    std::uint64_t lastUsed = 0;
  };
  // Labels, radial fills and meshes keep their last tessellation while their input stays the same.
  struct CachedLabel {
    std::string text;
    float size = 0;
    Color color, outlineColor;
    bool outline = false;
    int align = 0;
    DrawList list;
    GpuListHandle gpu;
    std::uint64_t lastUsed = 0;
  };
  struct CachedFill {
    const DrawList* source = nullptr;
    const Picture* picture = nullptr;
    Vector2 units, center;
    float from = 0, to = 0;
    DrawList list;
    GpuListHandle gpu;
    std::uint64_t lastUsed = 0;
  };
  struct CachedMesh {
    std::vector<Vector3> vertices;
    std::vector<std::vector<int>> triangles;
    std::vector<Color> colors;
    float pixel = 0;
    DrawList list;
    GpuListHandle gpu;
    std::uint64_t lastUsed = 0;
  };
  // The picture's drawing, tessellated for about `pixelsPerUnit` screen pixels per picture unit.
  CachedPicture& PictureList(const Picture& picture, const std::shared_ptr<const void>& keepAlive, float pixelsPerUnit);
  void DrawCamera(Camera& camera);
  void DrawPicture(const Picture& picture, const std::shared_ptr<const void>& keepAlive, const Affine2& toPixels,
                   bool flipX, bool flipY, Color multiply, Color add, const HiddenRows& hidden);
  // The picture's units → target pixels for a drawable placed by `toPixels`.
  static Affine2 PictureToPixels(const Picture& picture, const Affine2& toPixels, bool flipX, bool flipY);
  // Fills hidden_ for drawn_ (placed by `worldToPixels`): the rows each sprite need not draw.
  void FindHiddenRows(const Affine2& worldToPixels);
  // Sets the entry's opaque rectangle, when it has one.
  static void FindOpaqueRect(CachedPicture& entry);
  void DrawSprite(const Sprite& sprite, const Affine2& objectToPixels, const HiddenRows& hidden);
  void DrawClip(const Clip& clip, const Affine2& objectToPixels);
  void DrawLabel(const TextLabel& label, const Affine2& objectToPixels);
  void DrawImage(const Image& image, const Affine2& objectToPixels);
  void DrawSlider(const Slider& slider, const Affine2& objectToPixels);
  void DrawMesh(const MeshRenderer& mesh, const Affine2& objectToPixels);
  void DrawScreenKeyboard();
  void EvictUnused();

  Engine& engine_;
  GlGraphics& graphics_;
  GlSurface& surface_;
  std::map<std::pair<const Picture*, int>, CachedPicture> pictures_;
  std::unordered_map<const TextLabel*, CachedLabel> labels_;
  std::unordered_map<const Image*, CachedFill> fills_;
  std::unordered_map<const MeshRenderer*, CachedMesh> meshes_;
  // Scratch lists, kept from frame to frame so drawing allocates nothing once warmed up.
  std::vector<Camera*> cameras_;
  std::vector<ImageFilter*> filters_;
  std::vector<Drawable*> drawn_;
  std::vector<HiddenRows> hidden_;  // per entry of drawn_
  struct Occluder {
    int x0, x1, y0, y1;  // whole target pixels covered
  };
  std::vector<Occluder> occluders_;
  DrawList scratch_, clipped_;
  Vector2 viewLo_, viewHi_;  // the current camera's pixels, with a margin for soft borders
  int picturesDrawn_ = 0, picturesCulled_ = 0;
  Rect view_;  // the current camera's pixels
  std::uint64_t frame_ = 0;
};

}  // namespace snail
