// Recording a session as a replay.
#include "devtools/SessionRecorder.h"

#include "devtools/ReplayScript.h"

namespace snail {

// Appends input events to a replay file while the session runs. The constructor empties the file
// and writes a comment line and the seed; Record then turns each event into a ReplayStep and
// leaves the wording to ReplayScript::WriteStep, so the recorder and the reader share one format.
SessionRecorder::SessionRecorder(const std::filesystem::path& file, std::uint32_t seed)
    : out_(file, std::ios::binary | std::ios::trunc) {
  if (out_)
    out_ << "# snailrace replay: at <seconds> touch|tap|key|text|back ...\n"
         << ReplayScript::WriteSeed(seed) << '\n'
         << std::flush;
}

void SessionRecorder::Record(const InputEvent& event, double time) {
  using T = InputEvent::Type;
  ReplayStep step;
  step.time = time;
  // Filled in for every event type, since WriteStep prints the finger and position only for the
  // kinds that use them.
  step.finger = event.id;
  step.at = event.position;
  switch (event.type) {
    case T::FingerDown:
    case T::FingerMove:
    case T::FingerUp:
    case T::FingerCancel:
      step.kind = ReplayStep::Kind::Touch;
      step.phase = event.type == T::FingerDown   ? ReplayStep::Phase::Down
                   : event.type == T::FingerMove ? ReplayStep::Phase::Move
                   : event.type == T::FingerUp   ? ReplayStep::Phase::Up
                                                 : ReplayStep::Phase::Cancel;
      break;
    case T::KeyDown:
    case T::KeyUp:
      if (event.key == Key::None) return;
      step.kind = ReplayStep::Kind::Key;
      step.key = event.key;
      step.phase = event.type == T::KeyDown ? ReplayStep::Phase::Down : ReplayStep::Phase::Up;
      break;
    case T::Text:
      step.kind = ReplayStep::Kind::Text;
      step.target = event.text;
      break;
    default:
      // Other event types leave before the write, so they add no line.
      return;
  }
  out_ << ReplayScript::WriteStep(step) << '\n' << std::flush;
}

}  // namespace snail
