// The room's versus screen's layout.
#include "screens/room/RoomVersusScreenBuilder.h"

#include "art/screens/VersusArt.h"
#include "platform/core/Engine.h"
#include "platform/render/TextLabel.h"
#include "screens/kit/MenuFrame.h"
#include "screens/kit/SnailFigure.h"
#include "screens/room/RoomVersusController.h"
#include "screens/versus/SnailSelector.h"
#include "screens/versus/VSManager.h"
#include "screens/versus/VersusScreenBuilder.h"
#include "screens/widgets/Bob.h"
#include "screens/widgets/ClipButton.h"
#include "screens/widgets/MoveIn.h"

namespace snail {

namespace L = RoomVersusLayout;
namespace V = VersusLayout;

// Sets up a versus screen with this phone's selector on the left and a card for the friend on the
// right, reusing the two-player screen's measures. The selector is a live control run by
// VSManager, while the friend's card is only a display that RoomVersusController fills from the
// session. Both components sit on one object, and the builder's main work is to wire the
// controller's references to the parts made here.
void BuildRoomVersusScreen() {
  BuildMenuFrame();
  GameObject& managerObject = CreateGameObject("VSManager");
  auto& manager = managerObject.AddComponent<VSManager>();
  // One side on this phone: its selector never steps past another's profile.
  manager.is1p = true;
  auto& controller = managerObject.AddComponent<RoomVersusController>();
  controller.Manager = &manager;
  // Must be below the manager's object: the controller searches the manager's children for the
  // arrows and NEW when it hides them. Minus kCardX mirrors the friend's card at plus kCardX.
  VersusSelector(managerObject.transform(), 0, -V::kCardX);

  // The friend's card: their snail, name and whether they are ready, as their phone says.
  GameObject& card = VersusCard("FriendCard", managerObject.transform(), V::kCardX, VersusArt::PlayerCard());
  SnailFigure figure = AddSnailFigure("FriendSnail", card.transform(), V::kSnailAt, V::kSnailScale, 5);
  figure.root->AddComponent<Bob>().amplitude = V::kBobAmplitude;
  controller.FriendSnail = figure.root;
  // Where their snail will stand, a mark until their phone says which.
  TextLabel& unknown =
      VersusCardLabel("FriendUnknown", card, V::kSnailAt, V::kNameSize * 2.2f, TextLabel::Alignment::Center);
  unknown.SetText("?");
  unknown.SetColor({1, 1, 1, 0.6f});
  // Shares the snail's spot on the card; the controller shows one or the other, depending on
  // whether the friend is known.
  controller.FriendUnknown = &unknown.gameObject();
  controller.FriendHelmet = figure.helmet;
  // Made without a text, as is the state label below: the controller's Update writes both on each
  // frame.
  controller.FriendName = &VersusCardLabel("FriendName", card, V::kNameAt, V::kNameSize, TextLabel::Alignment::Center);
  VersusCardLabel("FriendCaption", card, L::kFriendCaptionAt, V::kRowSize, TextLabel::Alignment::Center)
      .SetText("ON THEIR PHONE");
  controller.FriendState =
      &VersusCardLabel("FriendState", card, L::kFriendStateAt, V::kRowSize, TextLabel::Alignment::Center);
  VersusEmblem(managerObject.transform());

  ClipButton& ready = AddCandyButton({"ReadyButton", ClipButton::kRoomReady, "READY",
                                      SnailColor::GetColor(L::kReadyColor), L::kReadySize, L::kReadyAt});
  auto& move = ready.gameObject().AddComponent<MoveIn>();
  move.from = {0, -200, 0};
  move.seconds = V::kMoveInSeconds;
  // The manager and the controller hold the same button, so a change to it by either shows in
  // both.
  manager.VSButton = &ready.gameObject();
  controller.ReadyButton = &ready.gameObject();
  // Stands exactly where the button does, so the two must not show together; the controller's
  // ShowReady turns one off as it turns the other on.
  TextLabel& readyText = AddLabel("ReadyText", "READY!", L::kReadyAt, L::kReadyTextSize);
  readyText.SetColor(SnailColor::GetColor(L::kReadyColor));
  controller.ReadyText = &readyText;

  controller.Line = &AddLabel("RoomLine", "", L::kLineAt, L::kLineSize);
  // Built like any other button and hidden by the controller's Update for as long as the room is
  // not over.
  controller.HomeButton = &AddCandyButton({"RoomHomeButton", ClipButton::kRoomLeave, "HOME",
                                           SnailColor::GetColor(L::kHomeColor), L::kHomeSize, L::kHomeAt})
                               .gameObject();
}

}  // namespace snail
