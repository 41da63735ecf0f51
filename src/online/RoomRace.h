// One phone's side of a race with a friend's phone over a paired room link. The host (seat 0,
// lane 0) decides what both must agree on and each phone reports its own lane; this keeps the
// race's clock in fixed steps from "go", sends the phone's own snail 15 times a second, smooths the
// friend's, rules the bonus and the finish on the host, and holds or ends the race when the link
// goes quiet. The game applies what comes out of Next(), the same on both phones.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/RaceMessage.h"
#include "online/SnapshotSmoother.h"

namespace snail {

class RoomLink;

enum class RoomRaceState {
  Setting,   // before "go": the host's field and start are awaited (or, on the host, to be given)
  Running,   // the race clock runs
  Held,      // the link has been quiet: the race stands until it comes back
  Finished,  // the host named the winner
  Ended,     // over with no winner: the link was lost, the friend left, or it stayed quiet too long
};

struct RoomRaceOptions {
  // Seconds of a quiet link before the race is held, and before it ends.
  double holdAfter = 3;
  double endAfter = 15;
  // A held race resumes once the link has been heard within this many seconds.
  double heardAgainWithin = 0.5;
  // Race ticks between two snapshots of the phone's own snail (15 a second), and seconds between
  // two while held (few, so that those a cut holds back stay within the relay's burst).
  std::uint32_t ticksPerSnapshot = 4;
  double heldSnapshotSeconds = 1;
  SnapshotSmootherOptions smoothing;
  // Seconds on the real clock (the link's), unless a test sets one.
  std::function<double()> clock = nullptr;
};

class RoomRace {
 public:
  // The race clock's step: 60 ticks a second.
  static constexpr double kTickSeconds = 1.0 / 60;
  // What shows on a phone whose race is held.
  static constexpr std::string_view kWaitingText = "WAITING FOR YOUR FRIEND";

  // `link` is paired and outlives the race.
  explicit RoomRace(RoomLink& link, RoomRaceOptions options = {});

  // The seed of the race's field, the same on both phones: drawn from the room's code.
  std::uint32_t fieldSeed() const;
  bool isHost() const { return ownLane_ == 0; }
  int ownLane() const { return ownLane_; }
  int friendLane() const { return 1 - ownLane_; }

  // --- the host's decisions: sent to the friend and put on this phone's own Next() alike ---
  void SendField(const race_message::Field& field);
  void StartRace();
  void FalconAttack(int lane);
  void PlaceBonus(std::uint8_t kind, int lane, float x);

  // --- this phone's own lane, at the present tick ---
  void ReportBarStopped(std::uint8_t zone);
  void ReportBarrierBroken(std::uint8_t index);
  void ReportStruck();
  // The host grants the bonus to the earlier touch and names the winner by the earlier crossing
  // (equal ticks: a coin flip drawn from the race seed).
  void ReportBonusTouched();
  void ReportCrossed();

  // This phone leaves a race not yet over (its screen was left): the friend hears End, and both
  // races end with no winner.
  void Leave() { End("YOU LEFT THE RACE"); }

  // Once per frame: takes in the friend's messages, follows the link, runs the race clock on by
  // `seconds` of game time unless held, and sends this phone's snail when one is due.
  void Update(double seconds, const race_message::Snapshot& own);

  // The next thing for the game to apply, oldest first: every decision of the host (on both
  // phones), and the friend's lane reports (BarStopped, BarrierBroken, Struck, Crossed).
  std::optional<RaceMessage> Next();
  // The friend's snail as it should be drawn now (from the last Update).
  const SnapshotSmoother::Drawn& friendSnail() const { return friendSnail_; }
  // The friend's last snapshot as it came (the host's falcon decides from it).
  const race_message::Snapshot& friendLatest() const { return friendLatest_; }

  RoomRaceState state() const { return state_; }
  std::uint32_t tick() const { return tick_; }
  // The winning lane once Finished, else -1.
  int winner() const { return winner_; }
  // Why an Ended race ended, in one line for the player.
  const std::string& endReason() const { return endReason_; }
  // The round trip to the friend in seconds, as measured (0 before any).
  double roundTrip() const { return roundTrip_.value_or(0); }
  // The decisions applied on this phone, in order, as "Kind value @tick": the same on both phones.
  const std::vector<std::string>& decisions() const { return decisions_; }
  // Game messages sent so far, and their bytes (the link and its transport add their headers).
  std::uint64_t messagesSent() const { return messagesSent_; }
  std::uint64_t bytesSent() const { return bytesSent_; }

 private:
  void Send(const RaceMessageBody& body);
  void Decide(const RaceMessageBody& body);
  void Hear(const RaceMessage& message, bool fromFriend);
  void FollowLink();
  void Rule();
  void End(std::string reason);
  bool CoinFlip(std::uint32_t tick) const;

  RoomLink& link_;
  RoomRaceOptions options_;
  int ownLane_;
  RoomRaceState state_ = RoomRaceState::Setting;
  std::uint32_t tick_ = 0;
  double tickTime_ = 0;      // game seconds not yet a whole tick
  double snapshotTime_ = 0;  // game seconds since the last snapshot sent
  bool sentSnapshot_ = false;
  double resumeSentAt_ = -1e9;  // on the host: when it last answered a held guest
  std::uint32_t seed_ = 0;
  int winner_ = -1;
  std::string endReason_;

  std::uint16_t sequence_ = 0;
  std::deque<std::pair<std::uint16_t, double>> sentAt_;  // the recent sequences' times, for the round trip
  std::optional<std::uint16_t> heardSequence_;
  double heardAt_ = 0;
  std::optional<double> roundTrip_;
  std::uint32_t friendTick_ = 0;  // the newest tick heard from the friend

  SnapshotSmoother smoother_;
  SnapshotSmoother::Drawn friendSnail_;
  race_message::Snapshot friendLatest_;
  std::deque<RaceMessage> toApply_;
  std::vector<std::string> decisions_;
  std::uint64_t messagesSent_ = 0;
  std::uint64_t bytesSent_ = 0;

  // The host's pending rulings: each lane's touch of the bonus in play and crossing, by tick.
  bool bonusInPlay_ = false;
  std::optional<std::uint32_t> touched_[2];
  std::optional<std::uint32_t> crossed_[2];
};

}  // namespace snail
