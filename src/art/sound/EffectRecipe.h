// How the game's sound effects are made: a name, a length and the function that renders it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace snail::sound {

struct EffectRecipe {
  std::string name;
  float seconds;
  // Mono samples, `frames` of them, not yet brought to the effects' loudness.
  std::vector<float> (*render)(std::size_t frames);
};

// The interface effects, in the order of the sound player's SoundName.
std::vector<EffectRecipe> InterfaceEffects();
// The lane actions' effects, in the order of the sound player's ActionSound.
std::vector<EffectRecipe> ActionEffects();
// The snail's farts: each a different joke.
std::vector<EffectRecipe> FartEffects();
// The snail's sneezes.
std::vector<EffectRecipe> SneezeEffects();

}  // namespace snail::sound
