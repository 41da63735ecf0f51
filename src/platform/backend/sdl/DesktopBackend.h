// The desktop game: a window, the frame loop on the real clock (or a fixed one for screenshots),
// drawing, input and sound around the engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/input/InputEvent.h"

namespace snail {

class Engine;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Renders `frames` frames on a fixed clock of 1/60 s, as fast as it can, in a hidden window, and
  // saves the last one as a PNG file.
  std::filesystem::path screenshot;
  std::int64_t frames = 0;  // 0: until the game quits
  bool vsync = true;
  bool hidden = false;  // no visible window (benchmarks)
  // Sees every input event as it is queued, with the Clock::unscaledTime of the frame that will read it.
  std::function<void(const InputEvent& event, double frameTime)> inputObserver;
};

class DesktopBackend {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // A frame longer than this (a stall, a dragged window) counts as this long.
  static constexpr float kLongestFrame = 0.1f;

  // Opens the window and makes the engine draw, hear and listen through it. Empty (with `error`)
  // when there is no display or no GL ES 2.0.
  static std::unique_ptr<DesktopBackend> Open(Engine& engine, const DesktopOptions& options, std::string& error);
  ~DesktopBackend();

  // Runs until the game quits, the window is closed or the frame count is reached; returns the
  // process exit code (1 when the screenshot could not be written).
  int Run();
  // One frame of `deltaTime` seconds; false once the game should end. Its picture is shown at the
  // latest while the next frame draws.
  bool Frame(float deltaTime);
  std::int64_t framesRun() const;

 private:
  struct Parts;
  explicit DesktopBackend(Engine& engine);
  // A debug line a second after each screen load: the heap and what the renderer, the font and
  // the sound device hold.
  void ReportMemoryAfterScreenLoads();
  std::unique_ptr<Parts> parts_;
};

// True when a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();

}  // namespace snail
