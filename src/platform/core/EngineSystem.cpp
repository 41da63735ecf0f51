// The names of the frame's phases, for logs and tests.
#include "platform/core/EngineSystem.h"

namespace snail {

// Maps each phase to a string literal of the same spelling, so the returned view stays valid for
// the whole program. The switch has no default, which lets compilers that warn about unhandled
// enumerators point at a phase missing here.
std::string_view FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::ReadInput:
      return "ReadInput";
    case FramePhase::PollHttp:
      return "PollHttp";
    case FramePhase::AdvanceAudio:
      return "AdvanceAudio";
    case FramePhase::AdvanceClips:
      return "AdvanceClips";
    case FramePhase::FixedUpdate:
      return "FixedUpdate";
    case FramePhase::PhysicsStep:
      return "PhysicsStep";
    case FramePhase::Update:
      return "Update";
    case FramePhase::Routines:
      return "Routines";
    case FramePhase::LateUpdate:
      return "LateUpdate";
    case FramePhase::Draw:
      return "Draw";
    case FramePhase::Destroy:
      return "Destroy";
    case FramePhase::ScreenLoad:
      return "ScreenLoad";
    case FramePhase::PresentAudio:
      return "PresentAudio";
    case FramePhase::EndOfFrame:
      return "EndOfFrame";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

}  // namespace snail
