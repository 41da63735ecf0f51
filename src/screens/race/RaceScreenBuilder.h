// The race screen (screen 5): its builder (its tuning values are in RaceScreenLayout.h) and the
// set-up for a race started straight from the command line.
#pragma once

#include "screens/race/RaceScreenLayout.h"

namespace snail {

// Builds screen 5's objects in layout order: the controller with its two slots (slot 0 first),
// the finish line, the field, the flowers, the camera rig and the interface camera.
void BuildRaceScreen();

// For `snailrace --screen 5`: reads the user file and the stored selection, makes profiles for the
// occasion when there are too few, and sets the number of people (1 or 2).
void PrepareRaceFromCommandLine(int players);

}  // namespace snail
