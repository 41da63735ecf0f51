// The helpers many screens share: listener lists, the score text, floored modulo, the palette.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/Activator.h"
#include "common/GameEventHandler.h"
#include "common/SnailColor.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// AddListener returns the id that RemoveListener takes, and adding the same function again makes a
// separate entry. Removing from a handler that never had a listener must do no harm.
TEST(GameEventHandler, CallsListenersInOrderAndTwiceWhenAddedTwice) {
  GameEventHandler handler;
  handler.Invoke();  // never had a listener: nothing happens
  handler.RemoveListener(1);
  handler.RemoveAllListener();
  EXPECT_FALSE(handler.hasEvent());

  std::vector<std::string> calls;
  auto a = [&] { calls.push_back("a"); };
  handler.AddListener(a);
  auto b = handler.AddListener([&] { calls.push_back("b"); });
  handler.AddListener(a);
  handler.Invoke();
  EXPECT_THAT(calls, ElementsAre("a", "b", "a"));

  calls.clear();
  // Removes only the entry with this id, and the two others keep their order.
  handler.RemoveListener(b);
  handler.Invoke();
  EXPECT_THAT(calls, ElementsAre("a", "a"));

  calls.clear();
  handler.RemoveAllListener();
  handler.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST(Activator, ScoreToCMCutsThousandsToTwoDecimals) {
  // The score is divided by 1000 and cut, not rounded: 12345 gives 12.34 and 999999 stays at
  // 999.99. Trailing zeros are dropped, so 12300 gives 12.3. Negative scores come back undivided.
  const std::vector<std::pair<double, std::string>> cases = {
      {12345, "12.34"},         {7000, "7"}, {4, "0"},      {4.999, "0"},
      {12300, "12.3"},          {-5, "-5"},  {12000, "12"}, {0, "0"},
      {999999, "999.99"},       {1, "0"},    {10, "0.01"},  {-2.5, "-2.5"},
      {123456789, "123456.78"},
  };
  for (const auto& [score, text] : cases) EXPECT_EQ(Activator::ScoreToCM(score), text) << "score " << score;
}

TEST(Activator, NfmodIsFlooredForNegativeNumbers) {
  // The result takes the sign of the divisor: -9 mod 8 is -9 + 16 = 7. A divisor of 0 gives 0
  // instead of a division error.
  const std::vector<std::tuple<int, int, int>> cases = {{8, 8, 0}, {9, 8, 1}, {-1, 8, 7}, {-9, 8, 7},
                                                        {0, 8, 0}, {3, 2, 1}, {-3, 3, 0}, {5, 0, 0}};
  for (const auto& [a, b, r] : cases) EXPECT_EQ(Activator::nfmod(a, b), r) << a << " mod " << b;
}

TEST(Activator, FindsCharactersInStrings) {
  EXPECT_EQ(Activator::FindCharInString("ABC|ANNA", '|'), 3);
  // For a character that is absent the result can still look like a valid index, 5 - 3 = 2 here,
  // so IsCharInString is the way to ask whether it is there.
  EXPECT_EQ(Activator::FindCharInString("ABCDE", '|'), 2) << "absent: the length minus 3";
  EXPECT_EQ(Activator::FindCharInString("", '|'), -3);
  EXPECT_TRUE(Activator::IsCharInString("a|b", '|'));
  EXPECT_FALSE(Activator::IsCharInString("ab", '|'));
}

TEST(Activator, ActivatesAndDeactivatesGroupsOfObjects) {
  HeadlessGame game;
  GameObject& a = CreateGameObject("a");
  GameObject& b = CreateGameObject("b");
  // The null in the middle must be skipped without keeping b from being switched off.
  std::vector<GameObject*> group = {&a, nullptr, &b};
  Activator::Deactivate(group);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  std::vector<Ref<GameObject>> refs = {&a, &b};
  Activator::Activate(refs);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
}

TEST(SnailColor, GivesThePaletteByTypeAndIndex) {
  EXPECT_EQ(SnailColor::GetColor(SnailColorType::Teal), (Color{0, 0.9f, 1, 1}));
  EXPECT_EQ(SnailColor::GetColor(7), (Color{0.586f, 0.258f, 0.686f, 1}));
  EXPECT_EQ(SnailColor::GetColor(3), SnailColor::GetColor(SnailColorType::Red));
  // The game is created before the lookup that fails, because its log has to catch the error. An
  // index past the last colour gives white.
  HeadlessGame game;
  EXPECT_EQ(SnailColor::GetColor(8), Color::White());
  EXPECT_THAT(game.log().errors(), ElementsAre("No snail colour 8"));
}

}  // namespace
}  // namespace snail::test
