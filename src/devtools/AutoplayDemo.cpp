// The autoplay demo: both lanes played by the computer, race after race, with a line per race.
#include "devtools/AutoplayDemo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ai/AIController.h"
#include "common/ScreenNumber.h"
#include "devtools/AutoplayLane.h"
#include "devtools/MenuAutoplay.h"
#include "hazards/BarrierBehaviour.h"
#include "hazards/BarrierController.h"
#include "hazards/BonusManager.h"
#include "hazards/FalController.h"
#include "lane/SnailController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/text/NumberFormat.h"
#include "profiles/PrefsManager.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"

namespace snail {

namespace {

// Rounds to tenths before formatting, halves going away from zero: 31.25 becomes 31.3.
std::string OneDecimal(double value) { return numfmt::General(std::round(value * 10) / 10, 15); }

}  // namespace

AutoplayDemo::AutoplayDemo(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {}

AutoplayDemo& AutoplayDemo::Install(Engine& engine, Options options) {
  // Copied out before the options are moved into the demo, since the flag is still needed
  // afterwards.
  const bool menus = options.menus;
  AutoplayDemo& races = engine.InstallSystem(std::make_unique<AutoplayDemo>(engine, std::move(options)));
  if (menus) engine.InstallSystem(std::make_unique<MenuAutoplay>(engine, races));
  return races;
}

// Gives lane 0 a computer player wired to the same controller, bar and bonuses as the race. Lane
// 1's player is only looked up, so it has to be on its slot already to be found here. Both slots
// must be non-null.
void AutoplayDemo::AddToRace(gameManager& controller, const std::array<PlayerSlot*, 2>& slots, BonusManager& bonuses) {
  GameObject& laneZero = slots[0]->gameObject();
  // Before lane 0's computer player, so it is created with the demo's level.
  auto& levels = laneZero.AddComponent<AutoplayLane>();
  auto& ai = laneZero.AddComponent<AIController>();
  ai.MyGameManager = &controller;
  ai.MyBar = slots[0]->MyBar;
  ai.MyBonusManager = &bonuses;
  levels.controller = &controller;
  levels.laneZero = &ai;
  levels.laneOne = slots[1]->gameObject().GetComponent<AIController>();
  levels.level = options_.difficulty;
}

// Runs once per frame as a small state machine. Until recorded_ is set it watches the race screen
// for the start, the line and the end; then it waits out the settle time, restores the score, and
// either finishes with the summary or clears its state for the next race.
void AutoplayDemo::EndFrame() {
  if (finished_) return;
  ScreenManager& screens = engine_.screens();
  const double now = engine_.clock().time;
  if (!recorded_) {
    if (screens.activeScreenNumber() != kRaceScreen) return;
    // Looked up once per race: a search of the whole screen every frame would cost more than the
    // rest of the demo.
    if (!controller_) controller_ = engine_.world().FindObjectOfType<gameManager>();
    gameManager* controller = controller_.get();
    if (!controller) return;
    // Taken once and not cleared between races, so every later restore goes back to the score lane
    // 0 had when the demo first saw a race.
    if (!laneZeroStartScore_ && !controller->myPlayerSlots.empty() && controller->myPlayerSlots[0])
      laneZeroStartScore_ = controller->myPlayerSlots[0]->MyProfile->PlayerScore;
    // Comes before the end check, so a crossing in the very frame that ends the race still reaches
    // the record.
    WatchTheLine(*controller);
    if (!started_ && gameManager::HasStarted()) {
      started_ = true;
      startTime_ = now;
    }
    // Both the end flag and a winning profile are required, so a race is not recorded before its
    // winner is known.
    if (gameManager::HasEnded() && gameManager::WinningProfile) {
      endTime_ = now;
      Record(*controller);
      recorded_ = true;
    }
    return;
  }
  // The end sequence plays out; the race controller may already have moved on to the win screen.
  if (now - endTime_ < kSettleSeconds) return;
  RestoreLaneZeroScore();
  // The count includes the race just recorded, so with options_.races at 3 the summary follows the
  // third. With menus on, the demo stops but leaves the game running.
  if (static_cast<int>(records_.size()) >= options_.races) {
    Print(SummaryLine());
    finished_ = true;
    if (!options_.menus) screens.Quit();
    return;
  }
  started_ = false;
  recorded_ = false;
  // Dropping the controller makes the next race look up its own. The fronts go too: a position
  // left from the old race would otherwise serve as the starting point of a crossing in the new
  // one.
  controller_.reset();
  lastFront_ = {};
  firstAcross_ = -1;
  if (options_.menus) return;  // the win and versus screens lead to the next race
  // At once, with the flags: cleared a frame early, they would let the old screen's lanes play on.
  gameManager::SetHasEnded(false);
  // The next race's falcon waits for its own start.
  gameManager::SetHasStarted(false);
  screens.LoadNow(kRaceScreen);
}

// Decides which lane's snail touched the finish line first, independently of the winner the race
// declares. Once a lane is known the rest of the race is skipped.
void AutoplayDemo::WatchTheLine(gameManager& controller) {
  if (firstAcross_ >= 0 || !controller.FinishLineObject) return;
  auto* line = controller.FinishLineObject->GetComponent<BoxCollider2D>();
  if (!line) return;
  const float lineEdge = line->worldShape().bounds().min.x;
  // The fraction of the frame at which each lane's front reached the line (2: not this frame).
  std::array<float, 2> when{2, 2};
  for (std::size_t lane = 0; lane < 2 && lane < controller.myPlayerSlots.size(); ++lane) {
    const PlayerSlot* slot = controller.myPlayerSlots[lane].get();
    auto* body = slot && slot->mySnail ? slot->mySnail->GetComponent<CircleCollider2D>() : nullptr;
    if (!body) continue;
    const WorldShape shape = body->worldShape();
    // The snail's leading edge, centre plus radius, is compared with the line's left edge, so
    // contact counts rather than the centre passing.
    const float front = shape.center.x + shape.radius;
    const std::optional<float> last = lastFront_[lane];
    // Stored before the early continue, so a lane still short of the line has a starting point
    // next frame; the old value was copied out just above.
    lastFront_[lane] = front;
    if (front < lineEdge) continue;
    // A snail placed on the line without moving there (or seen first there) counts from the frame's start.
    when[lane] = last && *last < lineEdge && front > *last ? (lineEdge - *last) / (front - *last) : 0;
  }
  // With the line at 100, a front going from 98 to 102 arrives at 0.5 and one going from 99 to 103
  // at 0.25, so the second lane is first though both crossed in the same frame. An exact tie goes
  // to lane 0.
  if (when[0] <= 1 || when[1] <= 1) firstAcross_ = when[0] <= when[1] ? 0 : 1;
}

// Gathers one race's figures from the live world, so it must run while the race's objects still
// exist. A falcon, bonus manager or barrier controller that is not found leaves its fields at
// their defaults.
void AutoplayDemo::Record(gameManager& controller) {
  RaceRecord r;
  r.firstAcross = firstAcross_;
  r.race = static_cast<int>(records_.size()) + 1;
  r.winner = controller.WinningPlayerSlotNumber;
  // If the start was never seen, the end time is subtracted from itself and the race counts as 0
  // seconds.
  r.seconds = static_cast<float>(endTime_ - (started_ ? startTime_ : endTime_));
  std::vector<Vector3> snails;
  for (const auto& slot : controller.myPlayerSlots)
    if (slot && slot->mySnail) snails.push_back(slot->mySnail->transform().position());
  if (snails.size() == 2) r.distance = Vector3::Distance(snails[0], snails[1]);
  World& world = engine_.world();
  if (auto* falcon = world.FindObjectOfType<FalController>()) r.falconAttacks = falcon->attacksStarted;
  if (auto* bonuses = world.FindObjectOfType<BonusManager>()) r.bonuses = bonuses->bonusesCreated;
  if (auto* barriers = world.FindObjectOfType<BarrierController>()) {
    // Removed barriers are gone from the world; breaking ones no longer stand. A lane's barriers
    // are children of its slot.
    std::array<int, 2> standing{};
    for (BarrierBehaviour* b : world.FindObjectsOfType<BarrierBehaviour>())
      for (std::size_t lane = 0; lane < 2 && lane < controller.myPlayerSlots.size(); ++lane)
        if (!b->isBreaking && controller.myPlayerSlots[lane] &&
            b->transform().parent() == &controller.myPlayerSlots[lane]->transform())
          ++standing[lane];
    for (std::size_t lane = 0; lane < 2; ++lane) {
      // Broken barriers are inferred, not counted: 5 to create with 3 still standing gives 2.
      const int broken = barriers->BarriersToCreate[lane] - standing[lane];
      r.barriersBroken += broken;
      const PlayerSlot* slot = lane < controller.myPlayerSlots.size() ? controller.myPlayerSlots[lane].get() : nullptr;
      // A lane that broke none still met a barrier if its snail is facing one when the race ends.
      r.metBarrier[lane] = broken > 0 || (slot && slot->mySnail && slot->mySnail->isFacingBarrier);
    }
  }
  records_.push_back(r);
  Print(RaceLine(r));
}

void AutoplayDemo::RestoreLaneZeroScore() {
  Profile* profile = PrefsManager::playerProfileList.At(PrefsManager::SelectedProfile[0]);
  // An unchanged score returns early, which spares a needless save.
  if (!laneZeroStartScore_ || !profile || profile->PlayerScore == *laneZeroStartScore_) return;
  profile->PlayerScore = *laneZeroStartScore_;
  PrefsManager::SaveUserData();
}

std::string AutoplayDemo::RaceLine(const RaceRecord& r) {
  return "race=" + std::to_string(r.race) + " winner=" + std::to_string(r.winner) +
         " seconds=" + OneDecimal(r.seconds) +
         " distance=" + std::to_string(static_cast<long long>(std::lround(r.distance))) +
         " falcon_attacks=" + std::to_string(r.falconAttacks) + " barriers_broken=" + std::to_string(r.barriersBroken) +
         " bonuses=" + std::to_string(r.bonuses);
}

// Folds all records into one line of totals, means and shares. The empty case returns early
// because the code below divides by the count and reads the first record.
std::string AutoplayDemo::SummaryLine() const {
  const auto n = static_cast<double>(records_.size());
  if (records_.empty()) return "summary races=0";
  int wins0 = 0, inRange = 0, withFalcon = 0, withBonus = 0, bothMet = 0, notFirstAcross = 0;
  std::vector<float> times;
  double seconds = 0, attacks = 0, broken = 0, bonuses = 0, distance = 0;
  float shortest = records_.front().seconds, longest = shortest;
  for (const RaceRecord& r : records_) {
    wins0 += r.winner == 0 ? 1 : 0;
    // A race in which no crossing was seen has firstAcross -1 and is counted here as well.
    notFirstAcross += r.firstAcross != r.winner ? 1 : 0;
    times.push_back(r.seconds);
    // Both ends belong to the range, so exactly 25 or 45 seconds counts.
    inRange += r.seconds >= 25 && r.seconds <= 45 ? 1 : 0;
    withFalcon += r.falconAttacks > 0 ? 1 : 0;
    withBonus += r.bonuses > 0 ? 1 : 0;
    bothMet += r.metBarrier[0] && r.metBarrier[1] ? 1 : 0;
    seconds += r.seconds;
    attacks += r.falconAttacks;
    broken += r.barriersBroken;
    bonuses += r.bonuses;
    distance += r.distance;
    shortest = std::min(shortest, r.seconds);
    longest = std::max(longest, r.seconds);
  }
  std::sort(times.begin(), times.end());
  const std::size_t mid = times.size() / 2;
  // An even count averages the two middle times: 30, 32, 35 and 41 give 33.5. The times must be
  // sorted first.
  const double median = times.size() % 2 ? times[mid] : (static_cast<double>(times[mid - 1]) + times[mid]) / 2;
  // Rounds to a whole percent, so 2 races of 3 print as 67%.
  auto percent = [&](int count) { return std::to_string(static_cast<int>(std::lround(100.0 * count / n))) + "%"; };
  return "summary races=" + std::to_string(records_.size()) + " wins_lane0=" + std::to_string(wins0) +
         " wins_lane1=" + std::to_string(static_cast<int>(records_.size()) - wins0) +
         " seconds_min=" + OneDecimal(shortest) + " seconds_median=" + OneDecimal(median) +
         " seconds_mean=" + OneDecimal(seconds / n) + " seconds_max=" + OneDecimal(longest) +
         " seconds_25_to_45=" + percent(inRange) + " distance_mean=" + std::to_string(std::lround(distance / n)) +
         " falcon_attacks_mean=" + OneDecimal(attacks / n) + " with_falcon=" + percent(withFalcon) +
         " barriers_broken_mean=" + OneDecimal(broken / n) + " both_lanes_met_barrier=" + percent(bothMet) +
         " bonuses_mean=" + OneDecimal(bonuses / n) + " with_bonus=" + percent(withBonus) +
         " not_first_across=" + std::to_string(notFirstAcross);
}

void AutoplayDemo::Print(const std::string& line) const {
  if (options_.print) options_.print(line);
}

}  // namespace snail
