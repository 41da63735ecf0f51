// Drawing the race allocates nothing once warmed up: every C++ allocation is counted (this program
// replaces operator new), and 100 frames of the race, each drawn once more while counting, must
// add none. Needs a display: CTest runs it under Xvfb.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "RaceStart.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): counted by the replaced operator new
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace snail {
namespace {

TEST(DrawPath, DrawingTheRaceAllocatesNothingAfterWarmUp) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  TimedGame game("snailrace-draw-allocations");
  Engine& engine = game.engine();
  DesktopOptions desktop;
  desktop.width = 1280;
  desktop.height = 720;
  desktop.vsync = false;
  desktop.hidden = true;
  std::string error;
  std::unique_ptr<DesktopBackend> window = DesktopBackend::Open(engine, desktop, error);
  ASSERT_TRUE(window) << error;
  StartBenchRace(engine);
  for (int i = 0; i < 120; ++i) window->Frame(DesktopBackend::kFrameTime);
  Renderer* renderer = engine.FindSystem<Renderer>();
  ASSERT_NE(renderer, nullptr);
  long counted = 0;
  for (int i = 0; i < 100; ++i) {
    window->Frame(DesktopBackend::kFrameTime);
    const long before = allocations.load();
    renderer->Draw();
    counted += allocations.load() - before;
  }
  EXPECT_EQ(counted, 0) << "allocations while drawing 100 frames of the race";
}

}  // namespace
}  // namespace snail
