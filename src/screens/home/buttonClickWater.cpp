// The track button of the home screen.
#include "screens/home/buttonClickWater.h"

#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "race/LaneMovement.h"

namespace snail {

// Turns a press into a flag that Update hands to both lanes on each frame, so their speed goes on
// changing after the press itself; a clip is played only when SetSequence accepts the name.
void buttonClickWater::DoTheDown() {
  isButtonPressed = true;
  if (Clip* clip = myClip.get(); clip && clip->SetSequence("In")) clip->Play();
}

void buttonClickWater::DoTheUp() {
  isButtonPressed = false;
  if (Clip* clip = myClip.get(); clip && clip->SetSequence("Out")) clip->Play();
}

void buttonClickWater::Update() {
  if (LaneMovement* lane = myLane.get()) lane->addSpeed(isButtonPressed);
  if (LaneMovement* foreground = myForeground.get()) foreground->addSpeed(isButtonPressed);
}

}  // namespace snail
