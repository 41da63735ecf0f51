// A picture drawn in code: its name, its size in world units, its pivot and the drawing itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Vector.h"

namespace snail {

// The drawing toolkit's surface (platform/render/draw/Canvas.h), built by the window backend.
class Canvas;

// Shared and immutable once made: hold it as PicturePtr and hand the same one to many sprites
// and clip frames. Headless, pictures keep their sizes but are never drawn.
struct Picture {
  std::string name;
  // Width and height in world units (interface pictures: in pixels of the interface camera).
  Vector2 size{1, 1};
  // The point of the picture that sits on its object's position, as a fraction of the size:
  // (0, 0) bottom-left, (0.5, 0.5) the centre, (1, 1) top-right.
  Vector2 pivot{0.5f, 0.5f};
  // Paints the picture in its own units: the rectangle from (0, 0) to `size`, x right, y up.
  // The renderer maps that rectangle onto the drawable (position, rotation, scale, flips, tint).
  // May be empty: then nothing is painted.
  std::function<void(Canvas&)> draw;
};

using PicturePtr = std::shared_ptr<const Picture>;

// A shared picture made of its parts.
inline PicturePtr MakePicture(std::string name, Vector2 size, Vector2 pivot, std::function<void(Canvas&)> draw) {
  return std::make_shared<const Picture>(Picture{std::move(name), size, pivot, std::move(draw)});
}

}  // namespace snail
