// The stand-in tutorial screen's layout.
#include "layouts/TutorialStandInLayout.h"

#include <string>

#include "art/screens/MenuArt.h"
#include "common/SnailColor.h"
#include "layouts/MenuFrame.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "screens/Bob.h"
#include "screens/ClipButton.h"
#include "screens/MoveIn.h"
#include "screens/TutorialPassedButton.h"
#include "screens/ViewAnchor.h"

namespace snail {

namespace L = TutorialStandInLayout;

// Builds a static help page on the common menu frame: a bobbing title, a card with one label per
// entry of kLines, and a button that leads on. Each part is placed from the layout constants, and
// card and button get a MoveIn. The labels are children of the card, so they travel with it.
void BuildTutorialStandIn() {
  const MenuView view = BuildMenuFrame();
  GameObject& title =
      AddLabel("Title", "HOW TO RACE", view.At(L::kTitleAnchor, L::kTitleOffset), L::kTitleSize).gameObject();
  // The same anchor and offset that view.At was given; a different pair would move the title away
  // from where it was first placed.
  auto& keep = title.AddComponent<ViewAnchor>();
  keep.anchor = L::kTitleAnchor;
  keep.offset = L::kTitleOffset;
  title.AddComponent<Bob>();
  GameObject& card = CreateGameObject("TutorialCard");
  card.transform().SetPosition({0, L::kCardY, 0});
  Sprite& back = card.AddComponent<Sprite>(MenuArt::Card(L::kCardSize));
  back.SetSortingOrder(5);
  card.AddComponent<MoveIn>().from = {0, -500, 0};
  int i = 0;
  for (const char* line : L::kLines) {
    // Label places are world ones even under a parent, hence kCardY in the sum: y runs 120, 50,
    // -20, -90.
    TextLabel& text = AddLabel("TutorialLine" + std::to_string(i), line,
                               {0, L::kCardY + L::kFirstLineY - L::kLineGap * static_cast<float>(i)}, L::kLineSize,
                               &card.transform());
    // Steps through the palette by three from 2, so the lines ask for 2, 5, 8 and 11, wrapped by
    // kCount.
    text.SetColor(SnailColor::GetColor(static_cast<int>((i * 3 + 2) % SnailColor::kCount)));
    ++i;
  }
  ClipButton& done = AddCandyButton({"GotItButton",
                                     ClipButton::kHome,
                                     "GOT IT!",
                                     SnailColor::GetColor(SnailColorType::Green),
                                     L::kButtonSize,
                                     {0, L::kButtonY}});
  done.gameObject().AddComponent<TutorialPassedButton>();
  done.gameObject().AddComponent<MoveIn>().from = {0, -300, 0};
}

}  // namespace snail
