// Clamping of fractions into 0 … 1, shared by the interface's fill amounts and slider values.
#pragma once

namespace snail {

// Values below 0 (and NaN) give 0, values above 1 give 1.
constexpr float ClampToUnit(float value) { return value >= 0 ? (value <= 1 ? value : 1) : 0; }

}  // namespace snail
