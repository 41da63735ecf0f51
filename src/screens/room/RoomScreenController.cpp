// The room screen's controller.
#include "screens/room/RoomScreenController.h"

#include "common/ScreenNumber.h"
#include "online/RoomInvite.h"
#include "online/RoomSession.h"
#include "online/ScoreServerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/ScreenKeyboard.h"
#include "platform/render/TextLabel.h"
#include "screens/room/QrBadge.h"

namespace snail {

namespace {

// Drives the room screen as a small state machine: the mode picks the panel, and Update polls the
// keyboard and the session's link, then words the status line from both. Hosting and joining only
// start a request on the session; the outcome is seen later as a change of the link's state. Typed
// and invited codes meet in JoinTyped, the one place that sends a join. A paired link ends the
// screen by loading the versus screen.
RoomSession& Session() { return Engine::Current().System<RoomSession>(); }

}  // namespace

std::string RoomScreenController::CodeLetters(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    // Capitals first, then the lookup, so small letters count as the code's letters too.
    // Characters not in kLetters are skipped without ending the scan.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (RoomCode::kLetters.find(c) != std::string_view::npos && code.size() < RoomCode::kLength) code += c;
  }
  return code;
}

// An empty result means the room is not over, and callers test for exactly that, so a new ending
// needs a text here to be noticed. Reasons are compared whole; an unknown one gets the general
// refusal.
std::string RoomScreenController::LineFor(RoomLinkState state, std::string_view reason) {
  switch (state) {
    case RoomLinkState::FriendLeft:
      return "YOUR FRIEND LEFT THE ROOM";
    case RoomLinkState::Lost:
      return "NO LINK TO THE GAME SERVER";
    case RoomLinkState::Refused:
      if (reason == "no such room") return "NO ROOM HAS THAT CODE";
      if (reason == "room full") return "THAT ROOM IS FULL";
      if (reason == "room limit") return "NO ROOM FREE NOW: TRY AGAIN SOON";
      return "THE GAME SERVER SAID NO";
    default:
      return "";
  }
}

std::string RoomScreenController::Relay() const {
  return RoomLink::RelayAddress(Engine::Current().System<ScoreServerSettings>().baseAddress());
}

void RoomScreenController::Start() {
  Show(Mode::Choosing);
  // The invited code goes straight to JoinTyped, so no keyboard opens on this path.
  if (std::optional<std::string> invited = Engine::Current().System<RoomInvite>().TakeInvitedCode()) {
    Show(Mode::Joining);
    JoinTyped(*invited);
  }
}

void RoomScreenController::OnDestroy() {
  if (keyboard_ && keyboard_->active()) keyboard_->Finish(true);
}

void RoomScreenController::Show(Mode mode) {
  mode_ = mode;
  if (GameObject* panel = ChoicePanel.get()) panel->SetActive(mode == Mode::Choosing);
  if (GameObject* panel = HostPanel.get()) panel->SetActive(mode == Mode::Hosting);
  if (GameObject* panel = JoinPanel.get()) panel->SetActive(mode == Mode::Joining);
  if (GameObject* home = HomeButton.get()) home->SetActive(false);
}

void RoomScreenController::Host() {
  // Only the first choice counts: once a panel has replaced the choice, a further press cannot
  // open a second room.
  if (mode_ != Mode::Choosing) return;
  Show(Mode::Hosting);
  Session().Host(Relay());
}

void RoomScreenController::Join() {
  if (mode_ != Mode::Choosing) return;
  Show(Mode::Joining);
  TypeCode();
}

void RoomScreenController::TypeCode() {
  if (mode_ != Mode::Joining) return;
  // A code refused can be typed afresh.
  if (joined_ && Session().link().state() != RoomLinkState::Refused) return;
  // Lets Update read the keyboard again, which it does not do while a code counts as sent.
  joined_ = false;
  typed_.clear();
  ShowTyped();
  if (GameObject* home = HomeButton.get()) home->SetActive(false);
  ScreenKeyboardOptions options;
  options.type = ScreenKeyboardType::ASCIICapable;
  options.autocorrection = false;
  options.placeholder = "CODE";
  keyboard_ = &ScreenKeyboard::Open("", options);
}

void RoomScreenController::JoinTyped(const std::string& code) {
  typed_ = code;
  // Set before the request goes out. It stops Update from reading the keyboard, so one typed code
  // is sent once and not on every frame.
  joined_ = true;
  ShowTyped();
  if (keyboard_ && keyboard_->active()) keyboard_->Finish(false);
  keyboard_ = nullptr;
  Log::Info("Joining room " + code);
  Session().Join(Relay(), code);
}

// Pads the code with underscores to its full length: "AC" shows as "AC__". The min keeps the
// unsigned subtraction from wrapping round if the text is ever longer than a code.
void RoomScreenController::ShowTyped() {
  if (TextLabel* typed = TypedText.get())
    typed->SetText(typed_ + std::string(RoomCode::kLength - std::min(typed_.size(), RoomCode::kLength), '_'));
}

void RoomScreenController::Update() {
  if (keyboard_ && !joined_) {
    const std::string code = CodeLetters(keyboard_->text());
    if (code != typed_) {
      typed_ = code;
      ShowTyped();
    }
    // Joins on the frame the last letter arrives, with no confirming key. The link is read below
    // this, so the line already reflects the join.
    if (typed_.size() == RoomCode::kLength) JoinTyped(typed_);
  }

  const RoomLink& link = Session().link();
  std::string line;
  switch (mode_) {
    case Mode::Choosing:
      line = "ONE PHONE HOSTS, THE OTHER JOINS";
      break;
    case Mode::Hosting:
      if (TextLabel* code = CodeText.get()) code->SetText(link.code().empty() ? "...." : link.code());
      if (QrBadge* invitation = Invitation.get())
        invitation->Show(link.code().empty() ? "" : Engine::Current().System<RoomInvite>().AddressFor(link.code()));
      // Every state but Waiting reads as opening here; an ending is put over it further down.
      line = link.state() == RoomLinkState::Waiting ? "WAITING FOR YOUR FRIEND TO JOIN" : "OPENING A ROOM...";
      break;
    case Mode::Joining:
      line = joined_ ? "JOINING YOUR FRIEND..." : "TYPE THE CODE YOUR FRIEND SEES";
      break;
  }
  const std::string over = LineFor(link.state(), link.reason());
  // While choosing, no room has been asked for on this screen, so an ending still held by the link
  // is not shown.
  if (!over.empty() && mode_ != Mode::Choosing) {
    line = over;
    if (GameObject* home = HomeButton.get()) home->SetActive(true);
  }
  if (TextLabel* text = Line.get()) text->SetText(line);
  if (link.state() == RoomLinkState::Paired) Screens::Load(kRoomVersusScreen);
}

}  // namespace snail
