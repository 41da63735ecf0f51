// Resetting the state that outlives screens.
#include "layouts/GameStatics.h"

#include "platform/core/Statics.h"

namespace snail {

void ResetGameStatics() { Statics::ResetAll(); }

}  // namespace snail
