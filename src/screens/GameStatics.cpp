// Resetting the state that outlives screens.
#include "screens/GameStatics.h"

#include "platform/core/Statics.h"

namespace snail {

void ResetGameStatics() { Statics::ResetAll(); }

}  // namespace snail
