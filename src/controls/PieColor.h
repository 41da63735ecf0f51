// One colour of the colour wheel with its weight and the upper end of the dial angles it owns.
#pragma once

#include "common/GameEventHandler.h"
#include "common/SnailColor.h"

namespace snail {

class PieColor {
 public:
  PieColor(eColors eColorName, float probability) : EColorName_(eColorName), colorProbability(probability) {}
  // A copy has the same colour, weight and boundary but none of the original's listeners.
  PieColor(const PieColor& other)
      : EColorName_(other.EColorName_),
        colorProbability(other.colorProbability),
        PieSliceBoundaryMax_(other.PieSliceBoundaryMax_) {}
  PieColor(PieColor&&) = default;
  PieColor& operator=(const PieColor& other);
  PieColor& operator=(PieColor&&) = default;

  eColors EColorName() const { return EColorName_; }
  void SetEColorName(eColors name) { EColorName_ = name; }

  float ColorProbability() const { return colorProbability; }
  // Fires OnColorProbabilityChanged (the set then recomputes every boundary).
  void SetColorProbability(float probability);

  // Degrees of the dial's clockwise turn: this colour owns the angles above the previous colour's
  // boundary up to and including this one.
  float PieSliceBoundaryMax() const { return PieSliceBoundaryMax_; }
  void SetPieSliceBoundaryMax(float degrees) { PieSliceBoundaryMax_ = degrees; }

  GameEventHandler::ListenerId AddListenerOnColorProbebabilityChanged(GameEventHandler::Callback listener) {
    return OnColorProbabilityChanged.AddListener(std::move(listener));
  }
  void RemoveListenerOnColorProbebabilityChanged(GameEventHandler::ListenerId id) {
    OnColorProbabilityChanged.RemoveListener(id);
  }

 private:
  eColors EColorName_;
  float colorProbability;
  float PieSliceBoundaryMax_ = 0;
  GameEventHandler OnColorProbabilityChanged;
};

}  // namespace snail
