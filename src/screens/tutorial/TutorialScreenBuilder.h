// The tutorial screen (screen 7): its builder; its tuning values are in TutorialScreenLayout.h.
#pragma once

#include "screens/tutorial/TutorialScreenLayout.h"

namespace snail {

// Builds screen 7's objects in layout order: the audio manager, the film's world (scenery, finish
// line, the two snails, barrier, falcon, bonuses), the clip with its script, the cameras, the tap
// button, the colour bar and the guide (caption and hand).
void BuildTutorialScreen();

}  // namespace snail
