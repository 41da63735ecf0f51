// An orthographic camera: what part of the world it shows, where on the display, which sorting
// layers it draws, and the conversions between world, viewport and screen points.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector.h"
#include "platform/render/Rect.h"
#include "platform/render/SortingLayers.h"

namespace snail {

// Coordinate systems:
//   world     world units, x right, y up; z grows away from the camera (a camera at z = −10 sees
//             objects at z = 0 at a distance of 10).
//   viewport  the camera's view as fractions: (0, 0) its bottom-left, (1, 1) its top-right; z is
//             the distance in world units from the camera's plane.
//   screen    display pixels (Display), origin at the bottom-left corner, y up; z as for viewport.
//             Touch and mouse positions come in this form.
// The camera looks along its object's +z through its position; rotation about z turns the view.
// An interface camera (SetInterface) shows its pixel rectangle one world unit per pixel, so the
// world points it draws are screen points: the interface's images and labels are placed in pixels.
class Camera final : public Behaviour<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  enum class ClearFlags { SolidColor, Nothing };

  // The first enabled camera, in the order cameras were enabled, on an active object tagged
  // "MainCamera"; null when there is none.
  static Camera* main();

  // Half the view's height in world units (an interface camera: half its pixel height).
  float orthographicSize() const;
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // The view's width / height: the pixel rectangle's, unless fixed with SetAspect.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  // Where on the display it draws, as fractions of the display (default: all of it).
  Rect rect() const { return rect_; }
  void SetRect(Rect viewportRect) { rect_ = viewportRect; }
  // The same in display pixels.
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }

  bool isInterface() const { return interface_; }
  void SetInterface(bool interface) { interface_ = interface; }

  // Cameras are drawn from the lowest depth up; a later one draws over an earlier one.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // The sorting layers it draws (default: all).
  SortingLayers::Mask drawnLayers() const { return drawnLayers_; }
  void SetDrawnLayers(SortingLayers::Mask mask) { drawnLayers_ = mask; }
  bool DrawsLayer(int layer) const { return (drawnLayers_ & SortingLayers::Bit(layer)) != 0; }
  // Whether it fills its pixel rectangle with the background colour before drawing.
  ClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // A camera that clears the whole display and draws a card over it hides every camera of a lower
  // depth: those are not drawn at all while it is enabled (the turn-your-phone card).
  bool coversCamerasBelow() const { return coversBelow_; }
  void SetCoversCamerasBelow(bool covers) { coversBelow_ = covers; }
  // Covering, clearing first and drawing on the whole display: what lies below cannot show.
  bool HidesCamerasBelow() const {
    return coversBelow_ && clearFlags_ == ClearFlags::SolidColor && rect_.x <= 0 && rect_.y <= 0 && rect_.width >= 1 &&
           rect_.height >= 1;
  }
  // Distances from the camera's plane, world units, between which it draws.
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane) {
    near_ = nearPlane;
    far_ = farPlane;
  }

  // Width and height of the view in world units.
  Vector2 viewSize() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

  // World → camera space: x right, y up, z forward from the camera's plane (no scale).
  Matrix4x4 worldToCameraMatrix() const;
  // World → clip space for the renderer: the view maps to x, y in −1 … 1 (y up) and the clip planes
  // to z in −1 (near) … 1 (far).
  Matrix4x4 worldToClipMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 halfView() const;
  Matrix4x4 cameraToWorldMatrix() const;

  float orthographicSize_ = 5;
  float aspect_ = 0;  // 0: follow the pixel rectangle
  Rect rect_{0, 0, 1, 1};
  bool interface_ = false;
  bool coversBelow_ = false;
  float depth_ = 0;
  SortingLayers::Mask drawnLayers_ = SortingLayers::kAll;
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  Color backgroundColor_{0.557f, 0.839f, 1.0f, 1};  // the sky's #8ED6FF
  float near_ = 0.3f;
  float far_ = 1000;
};

}  // namespace snail
