// Screen 99, not part of the game: a test card for the desktop backend that shows sprites, clips,
// outlined text, a pie mesh, a radial fill, a slider and, in turn, the four camera filters.
#pragma once

#include <optional>

namespace snail {

inline constexpr int kDemoScreen = 99;

// The filters switch every kDemoPhaseSeconds of game time: none, greyscale, vignette with
// chromatic aberration, optimised bloom, bloom with lens flares, then all four from then on.
inline constexpr float kDemoPhaseSeconds = 0.5f;
enum class DemoPhase { NoFilter, Greyscale, Vignette, Bloom, LensFlares, AllFilters };

// Builds the demo's objects (the screen table's builder for screen 99). With `fixedPhase` the
// filters stay as in that phase (for benchmarks).
void BuildDemoScreen(std::optional<DemoPhase> fixedPhase = std::nullopt);

}  // namespace snail
