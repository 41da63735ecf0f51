// The room screen's layout.
#include "screens/room/RoomScreenBuilder.h"

#include "art/screens/MenuArt.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "screens/kit/MenuFrame.h"
#include "screens/room/QrBadge.h"
#include "screens/room/RoomScreenController.h"
#include "screens/widgets/Bob.h"
#include "screens/widgets/ClipButton.h"
#include "screens/widgets/MoveIn.h"

namespace snail {

namespace L = RoomLayout;

namespace {

// Makes the room screen's objects and hands the controller a reference to each one it changes
// later. Three panels share one root and one origin, and the controller's Show leaves just one of
// them active. Whatever must outlast a change of panel, such as the title, the status line and
// HOME, hangs on the root instead. A second camera is set up for the QR code alone, which QrBadge
// sizes in screen pixels.
GameObject& Panel(const char* name, Transform& parent) {
  GameObject& panel = CreateGameObject(name, &parent);
  panel.transform().SetPosition({0, 0, 0});
  return panel;
}

ClipButton& Button(const char* name, int number, const char* text, SnailColorType color, Vector2 size, Vector2 at,
                   Transform& parent) {
  return AddCandyButton({name, number, text, SnailColor::GetColor(color), size, at}, &parent);
}

}  // namespace

void BuildRoomScreen() {
  BuildMenuFrame();
  // The QR code is the interface camera's alone: the menu camera leaves its layer out.
  if (Camera* menu = Camera::main()) menu->SetDrawnLayers(SortingLayers::kAll & ~SortingLayers::MaskOf({"UI"}));
  GameObject& interfaceObject = CreateGameObject("InterfaceCamera");
  interfaceObject.transform().SetPosition({0, 0, MenuFrameLayout::kCameraZ});
  auto& interfaceCamera = interfaceObject.AddComponent<Camera>();
  interfaceCamera.SetInterface(true);
  interfaceCamera.SetDepth(1);
  // Clears nothing, because this camera draws over the menu's picture: a clear here would wipe the
  // menu and leave the QR code by itself.
  interfaceCamera.SetClearFlags(Camera::ClearFlags::Nothing);
  interfaceCamera.SetDrawnLayers(SortingLayers::MaskOf({"UI"}));

  GameObject& root = CreateGameObject("RoomManager");
  auto& controller = root.AddComponent<RoomScreenController>();
  TextLabel& title = AddLabel("RoomTitle", "TWO PHONES", L::kTitleAt, L::kTitleSize, &root.transform());
  title.gameObject().AddComponent<Bob>();

  GameObject& choice = Panel("ChoicePanel", root.transform());
  Button("HostButton", ClipButton::kRoomHost, "HOST", L::kHostColor, L::kChoiceSize, L::kHostAt, choice.transform());
  Button("JoinButton", ClipButton::kRoomJoin, "JOIN", L::kJoinColor, L::kChoiceSize, L::kJoinAt, choice.transform());
  auto& move = choice.AddComponent<MoveIn>();
  move.from = {0, -500, 0};
  controller.ChoicePanel = &choice;

  GameObject& host = Panel("HostPanel", root.transform());
  GameObject& card = CreateGameObject("CodeCard", &host.transform());
  card.transform().SetPosition({L::kCodeCardAt.x, L::kCodeCardAt.y, 0});
  Sprite& cardSprite = card.AddComponent<Sprite>(MenuArt::Card(L::kCodeCardSize));
  cardSprite.SetSortingLayer("Default");
  cardSprite.SetSortingOrder(5);
  AddLabel("CodeCaption", "ROOM CODE", L::kCodeCaptionAt, L::kTextSize, &host.transform())
      .SetColor(SnailColor::GetColor(SnailColorType::Yellow));
  // The dots hold the place of a code; the controller writes the same four while the link has
  // none.
  controller.CodeText = &AddLabel("CodeText", "....", L::kCodeAt, L::kCodeSize, &host.transform());
  // Left without a picture or position: the badge sets both in its LateUpdate once it has a code
  // to draw.
  GameObject& qr = CreateGameObject("RoomQrCode", &host.transform());
  Sprite& qrSprite = qr.AddComponent<Sprite>();
  qrSprite.SetSortingLayer("UI");
  auto& badge = host.AddComponent<QrBadge>();
  badge.at = L::kQrAt;
  // An upper limit, not the final side. The badge projects its middle (215, 20) and the point 300
  // units above it, (215, 320), to the screen, and the pixels between them are the most the code
  // may take.
  badge.maxSide = L::kQrSide;
  badge.picture = &qrSprite;
  controller.Invitation = &badge;
  controller.HostPanel = &host;

  GameObject& join = Panel("JoinPanel", root.transform());
  AddLabel("JoinCaption", "YOUR FRIEND'S ROOM CODE", L::kCaptionAt, L::kTextSize, &join.transform())
      .SetColor(SnailColor::GetColor(SnailColorType::Yellow));
  ClipButton& field = Button("CodeField", ClipButton::kRoomTypeCode, "____", L::kFieldColor, L::kFieldSize, L::kFieldAt,
                             join.transform());
  // The button's own label doubles as the display of the typed code, so a tap on the letters is a
  // tap on the button that opens the keyboard.
  controller.TypedText = field.GetComponentInChildren<TextLabel>(true);
  if (TextLabel* typed = controller.TypedText.get()) typed->SetFontSize(L::kTypedSize);
  controller.JoinPanel = &join;

  // A child of the root, so the line stays in view whichever panel is shown. The controller
  // rewrites its text on each Update.
  controller.Line = &AddLabel("RoomLine", "", L::kLineAt, L::kLineSize, &root.transform());
  controller.HomeButton = &Button("RoomHomeButton", ClipButton::kRoomLeave, "HOME", L::kHomeColor, L::kHomeSize,
                                  L::kHomeAt, root.transform())
                               .gameObject();
}

}  // namespace snail
