// The room screen's controller: HOST opens a room and shows its code and invitation, JOIN takes
// the friend's code on the keyboard (only the code's letters, joining once all four are in), an
// invited page joins at once; the line says how it goes, and once paired the room's versus screen
// opens.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/widgets/ScreenActions.h"

namespace snail {

class GameObject;
class QrBadge;
class ScreenKeyboard;
class TextLabel;
enum class RoomLinkState;

class RoomScreenController : public Behaviour<RoomScreenController>, public RoomScreenActions {
 public:
  enum class Mode { Choosing, Hosting, Joining };

  // --- layout ---
  Ref<GameObject> ChoicePanel;  // HOST and JOIN
  Ref<GameObject> HostPanel;    // the code and the QR code
  Ref<GameObject> JoinPanel;    // the code typed so far
  Ref<TextLabel> CodeText;
  Ref<TextLabel> TypedText;
  Ref<QrBadge> Invitation;
  Ref<TextLabel> Line;
  Ref<GameObject> HomeButton;

  // An invited page's room is joined at once.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Host() override;
  void Join() override;
  void TypeCode() override;

  Mode mode() const { return mode_; }
  // The typed text as far as it is a room's code: its letters in capitals, at most four ("a1cd e" →
  // "ACDE").
  static std::string CodeLetters(std::string_view typed);
  // The line for a room that is over or never opened, from the link's state and reason.
  static std::string LineFor(RoomLinkState state, std::string_view reason);

 private:
  void Show(Mode mode);
  void JoinTyped(const std::string& code);
  void ShowTyped();
  std::string Relay() const;

  Mode mode_ = Mode::Choosing;
  std::string typed_;
  ScreenKeyboard* keyboard_ = nullptr;
  bool joined_ = false;  // the typed code was sent to the relay
};

}  // namespace snail
