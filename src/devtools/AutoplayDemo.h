// The demo that lets the computer play both lanes (snailrace --autoplay): races one after another,
// one line per race and a summary at the end, then quits. Lane 0 races with its person's profile,
// and its wins are scored and saved as in a real race; before the next race (and at the end) the
// profile's score goes back to where the demo found it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "race/gameManager.h"

namespace snail {

class BonusManager;
class Engine;
class PlayerSlot;
class gameManager;

class AutoplayDemo final : public EngineSystem {
 public:
  struct Options {
    int races = 1;
    // Both computer players' level 1 … 10; empty: the level the race computes from the scores.
    std::optional<float> difficulty;
    // Where the race lines and the summary go (the program's standard output).
    std::function<void(const std::string&)> print;
    // The menus lead from race to race (--autoplay --menus): the demo plays and records each race
    // but loads no screen and does not quit; finished() turns true after the last one.
    bool menus = false;
  };

  // One finished race.
  struct RaceRecord {
    int race = 0;
    int winner = 0;          // the lane whose snail crossed first
    float seconds = 0;       // from the race's start (the camera's opening move ended) to the crossing
    float distance = 0;      // between the two snails at the crossing: the points the winner gains
    int falconAttacks = 0;   // attacks begun
    int barriersBroken = 0;  // in both lanes
    // Each lane's snail has met a barrier: broken one, or stands at one at the crossing.
    std::array<bool, 2> metBarrier{};
    int bonuses = 0;  // pickups put in play
    // The lane whose snail the demo itself saw reach the finish line first (from the snails'
    // positions each frame, not from the race's own report), or −1 when it saw none reach it.
    int firstAcross = -1;
  };

  // Game time (seconds) between a crossing and the next race, so the end sequence (score, save,
  // points animation) plays out as in a real race.
  static constexpr float kSettleSeconds = 2.5f;
  // The level when none is asked for: the computer taps about five times a second, as a person
  // does, and a race of a new pair of players takes half a minute or so.
  static constexpr float kPersonLevel = 9.5f;

  AutoplayDemo(Engine& engine, Options options);
  // Puts the demo into the engine, and with `menus` the computer that works the menus too.
  static AutoplayDemo& Install(Engine& engine, Options options);

  // Called by the race layout: puts a computer player on lane 0 as well (lane 0 keeps its person's
  // profile; only its controls are played) and the level of the demo on both.
  void AddToRace(gameManager& controller, const std::array<PlayerSlot*, 2>& slots, BonusManager& bonuses);

  void EndFrame();
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::EndOfFrame, [this] { EndFrame(); });
  }

  const std::vector<RaceRecord>& records() const { return records_; }
  bool finished() const { return finished_; }
  // "race=K winner=LANE seconds=T distance=D falcon_attacks=A barriers_broken=B bonuses=C"
  static std::string RaceLine(const RaceRecord& record);
  // "summary races=N wins_lane0=… seconds_median=… … not_first_across=M": M counts the races whose
  // declared winner is not the lane the demo saw reach the line first.
  std::string SummaryLine() const;

 private:
  void Record(gameManager& controller);
  // Compares each snail's front with the finish line's near edge since the last frame and keeps
  // the lane that reached it first (by the moment within the frame, as the snails moved).
  void WatchTheLine(gameManager& controller);
  // Puts lane 0's profile back to the score it had when the demo began, in the list and the user
  // file: every race then starts alike, and the computer's wins do not run up the person's score.
  void RestoreLaneZeroScore();
  void Print(const std::string& line) const;

  Engine& engine_;
  Options options_;
  Ref<gameManager> controller_;  // the current race's
  std::vector<RaceRecord> records_;
  bool started_ = false;   // the current race has started
  bool recorded_ = false;  // the current race has been recorded
  double startTime_ = 0;
  double endTime_ = 0;
  bool finished_ = false;
  std::optional<float> laneZeroStartScore_;
  // Where each snail's front stood at the end of the last frame of this race.
  std::array<std::optional<float>, 2> lastFront_{};
  int firstAcross_ = -1;
};

}  // namespace snail
