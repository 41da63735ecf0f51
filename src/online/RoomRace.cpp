// One phone's side of a two-phone race.
#include "online/RoomRace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <type_traits>
#include <utility>

#include "online/RoomLink.h"
#include "platform/core/Log.h"

namespace snail {

namespace {

using namespace race_message;

// Stands in the echo delay for "no message heard yet". Send caps real delays at 65534, so the two
// never mix.
constexpr std::uint16_t kNothingHeard = 0xffff;
// At 15 snapshots a second, 64 entries reach back about four seconds; an echo of anything older
// finds no entry and gives no round trip sample.
constexpr std::size_t kSentRemembered = 64;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Tells Hear which messages are decisions: these are refused when they come from a guest and are
// recorded in decisions_. A body type left out here falls through to Hear's branches for
// snapshots, End and lane reports.
template <class Body>
constexpr bool kHostDecides =
    std::is_same_v<Body, Field> || std::is_same_v<Body, Start> || std::is_same_v<Body, FalconAttack> ||
    std::is_same_v<Body, BonusPlaced> || std::is_same_v<Body, BonusTaken> || std::is_same_v<Body, Finish> ||
    std::is_same_v<Body, Resume>;

// The value a decision carries, for the list of decisions.
std::string ValueOf(const RaceMessageBody& body) {
  // Start and Resume carry no value and give an empty string, which Hear leaves out of the entry.
  return std::visit(
      [](const auto& b) -> std::string {
        using Body = std::decay_t<decltype(b)>;
        if constexpr (std::is_same_v<Body, Field>)
          return std::to_string(b.seed) + " " + std::to_string(b.barriers[0]) + "/" + std::to_string(b.barriers[1]);
        else if constexpr (std::is_same_v<Body, FalconAttack> || std::is_same_v<Body, BonusTaken>)
          return std::to_string(b.lane);
        else if constexpr (std::is_same_v<Body, BonusPlaced>)
          return std::to_string(b.kind) + " " + std::to_string(b.lane) + " " + std::to_string(std::lround(b.x));
        else if constexpr (std::is_same_v<Body, Finish>)
          return std::to_string(b.winner);
        else
          return "";
      },
      body);
}

}  // namespace

// The seat is read once, here, so the link must already be seated; seat 1 gives the guest's lane
// and everything else the host's.
RoomRace::RoomRace(RoomLink& link, RoomRaceOptions options)
    : link_(link), options_(std::move(options)), ownLane_(link.seat() == 1 ? 1 : 0), smoother_(options_.smoothing) {
  if (!options_.clock) options_.clock = SteadySeconds;
}

std::uint32_t RoomRace::fieldSeed() const {
  // FNV-1a of the code.
  std::uint32_t hash = 2166136261u;
  // Both phones hold the same code from the relay, so they reach the same seed without a message.
  // The unsigned product wraps at 32 bits, as the hash needs.
  for (char c : link_.code()) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Each message echoes the last sequence heard and how long ago that was, so the friend can
// subtract the wait from its round trip. If sequence 7 came 50 ms ago, the echo is 7 with a delay
// of 50.
void RoomRace::Send(const RaceMessageBody& body) {
  const double now = options_.clock();
  RaceMessage message{sequence_, tick_, heardSequence_.value_or(0), kNothingHeard, body};
  if (heardSequence_)
    message.echoDelayMs = static_cast<std::uint16_t>(std::min(65534.0, std::max(0.0, (now - heardAt_) * 1000)));
  const std::string bytes = message.Encode();
  // A message the link does not take uses up no sequence number and leaves no time behind, so the
  // counts and sentAt_ cover only what was handed over.
  if (!link_.Send(bytes)) return;
  ++messagesSent_;
  bytesSent_ += bytes.size();
  sentAt_.emplace_back(sequence_, now);
  if (sentAt_.size() > kSentRemembered) sentAt_.pop_front();
  ++sequence_;
}

// The one way a decision is made: it goes to the friend, then through this phone's own Hear with
// the same tick, so both phones apply and list it alike. Sending comes first because Hear may
// change the state. On the guest it does nothing.
void RoomRace::Decide(const RaceMessageBody& body) {
  if (!isHost()) return;
  Send(body);
  Hear(RaceMessage{0, tick_, 0, kNothingHeard, body}, false);
}

void RoomRace::SendField(const Field& field) { Decide(field); }
void RoomRace::StartRace() {
  if (state_ == RoomRaceState::Setting) Decide(Start{});
}
void RoomRace::FalconAttack(int lane) {
  if (state_ == RoomRaceState::Running) Decide(race_message::FalconAttack{static_cast<std::uint8_t>(lane == 1)});
}
void RoomRace::PlaceBonus(std::uint8_t kind, int lane, float x) {
  // The first bonus may come while the camera's opening move plays, before "go".
  if (state_ != RoomRaceState::Running && state_ != RoomRaceState::Setting) return;
  // Touches of the previous bonus must go before the new one is in play, or Rule could grant it at
  // once on an old tick.
  touched_[0].reset();
  touched_[1].reset();
  bonusInPlay_ = true;
  Decide(BonusPlaced{kind, static_cast<std::uint8_t>(lane == 1), x});
}

void RoomRace::ReportBarStopped(std::uint8_t zone) { Send(BarStopped{zone}); }
void RoomRace::ReportBarrierBroken(std::uint8_t index) { Send(BarrierBroken{index}); }
void RoomRace::ReportStruck() { Send(Struck{}); }
void RoomRace::ReportBonusTouched() {
  if (isHost()) {
    // The host only notes its tick; Rule decides once the friend's lane is known as well. The
    // first touch stands, and later ones do not move it.
    if (bonusInPlay_ && !touched_[0]) touched_[0] = tick_;
  } else {
    Send(BonusTouched{});
  }
}
void RoomRace::ReportCrossed() {
  if (isHost()) {
    if (!crossed_[0]) crossed_[0] = tick_;
  } else {
    Send(Crossed{});
  }
}

// The order matters: the friend's messages come first, so that FollowLink and Rule judge by the
// newest news; then the clock runs, the host rules, and the snapshot leaves with the new tick.
void RoomRace::Update(double seconds, const Snapshot& own) {
  link_.Update();
  while (std::optional<std::string> bytes = link_.Receive()) {
    std::string error;
    if (std::optional<RaceMessage> message = RaceMessage::Decode(*bytes, error)) {
      heardSequence_ = message->sequence;
      heardAt_ = options_.clock();
      Hear(*message, true);
    } else {
      Log::Info("Race message from the friend dropped: " + error);
    }
  }
  FollowLink();
  const bool held = state_ == RoomRaceState::Held;
  const bool racing = state_ == RoomRaceState::Running || state_ == RoomRaceState::Setting || held;
  if (state_ == RoomRaceState::Running) {
    // Frame time is cut into whole ticks and the rest is carried over. A frame of 0.04 s from zero
    // gives two ticks and leaves about 0.0067 s, so the clock keeps pace at any frame rate.
    tickTime_ += seconds;
    while (tickTime_ >= kTickSeconds) {
      tickTime_ -= kTickSeconds;
      ++tick_;
    }
  }
  if (isHost() && state_ == RoomRaceState::Running) Rule();
  if (racing) {
    // A held phone keeps saying so, so that a host that never stopped hearing it answers.
    const double every = held ? options_.heldSnapshotSeconds : options_.ticksPerSnapshot * kTickSeconds;
    snapshotTime_ += seconds;
    // The first snapshot leaves at once, without waiting for a full interval.
    if (snapshotTime_ >= every || !sentSnapshot_) {
      // Keeps the part beyond the interval so the average rate holds, yet sends one snapshot at
      // most per frame. With an interval of 4/60 s, 0.15 s gathered sends one and leaves about
      // 0.017 s.
      snapshotTime_ = std::fmod(snapshotTime_, every);
      sentSnapshot_ = true;
      Snapshot snapshot = own;
      if (held) snapshot.flags = static_cast<std::uint8_t>(snapshot.flags | Snapshot::kHeld);
      Send(snapshot);
    }
  }
  friendSnail_ = smoother_.Sample(tick_ * kTickSeconds + tickTime_);
}

// Takes in the friend's messages and, with `fromFriend` false, this phone's own decisions. Only
// the friend's touch the round trip and friendTick_.
void RoomRace::Hear(const RaceMessage& message, bool fromFriend) {
  const double now = options_.clock();
  if (fromFriend && message.echoDelayMs != kNothingHeard)
    if (auto sent =
            std::find_if(sentAt_.begin(), sentAt_.end(), [&](const auto& s) { return s.first == message.echo; });
        sent != sentAt_.end()) {
      // Sent at 10.00 s, echoed back at 10.12 s after a 40 ms wait at the friend's: the sample is
      // 0.08 s. Against an earlier 0.10 s the smoothed value becomes 0.8 × 0.10 + 0.2 × 0.08 =
      // 0.096 s.
      const double sample = now - sent->second - message.echoDelayMs / 1000.0;
      if (sample >= 0) roundTrip_ = roundTrip_ ? 0.8 * *roundTrip_ + 0.2 * sample : sample;
    }
  if (fromFriend) friendTick_ = std::max(friendTick_, message.tick);
  // The message's age on arrival in ticks: a round trip of 0.1 s gives 0.05 s one way, or 3 ticks.
  const auto halfTrip = static_cast<std::uint32_t>(std::lround(roundTrip() / 2 / kTickSeconds));
  std::visit(
      [&](const auto& body) {
        using Body = std::decay_t<decltype(body)>;
        if constexpr (kHostDecides<Body>) {
          // Only the host decides; its own decisions come here straight from Decide.
          if (isHost() && fromFriend) {
            Log::Info("Race message from the friend dropped: " + std::string(message.KindName()) +
                      " is the host's to send");
            return;
          }
          // Nothing is decided after the end, so a second Finish cannot change the winner.
          if (state_ == RoomRaceState::Ended || state_ == RoomRaceState::Finished) return;
          if constexpr (std::is_same_v<Body, Field>) seed_ = body.seed;
          if constexpr (std::is_same_v<Body, Start>) {
            if (state_ != RoomRaceState::Setting) return;
            state_ = RoomRaceState::Running;
            // The host has run on while Start travelled, so the guest begins ahead by that time:
            // tick 0 with a half trip of 3 starts it at 3.
            tick_ = isHost() ? message.tick : message.tick + halfTrip;
            tickTime_ = 0;
            smoother_.ForgetTiming();  // the lateness seen before "go" was against a clock standing still
          }
          if constexpr (std::is_same_v<Body, Resume>) {
            // On a host that never stopped, its own Resume leaves the clock alone and is only
            // listed and passed on.
            if (state_ == RoomRaceState::Held) {
              state_ = RoomRaceState::Running;
              // The two phones may have stopped at different ticks, so the guest takes the host's
              // clock, moved on by the half trip.
              if (!isHost()) tick_ = message.tick + halfTrip;
              smoother_.ForgetTiming();
              Log::Info("Race resumed at tick " + std::to_string(message.tick));
            }
          }
          if constexpr (std::is_same_v<Body, Finish>) {
            state_ = RoomRaceState::Finished;
            winner_ = body.winner;
          }
          std::string entry(message.KindName());
          if (std::string value = ValueOf(body); !value.empty()) entry += " " + value;
          // Uses the message's tick, not this phone's own, so the entry reads the same on both
          // phones.
          decisions_.push_back(entry + " @" + std::to_string(message.tick));
          toApply_.push_back(message);
        } else if constexpr (std::is_same_v<Body, Snapshot>) {
          // A guest held on a link that failed one way only: the host still ran, and lets it go on.
          if (isHost() && state_ == RoomRaceState::Running && (body.flags & Snapshot::kHeld) &&
              now - resumeSentAt_ >= options_.heldSnapshotSeconds) {
            // Limits the answers to one per heldSnapshotSeconds, since the guest's held snapshots
            // go on until Resume reaches it.
            resumeSentAt_ = now;
            Decide(Resume{});
          }
          friendLatest_ = body;
          // The held flag concerns only the two RoomRaces; the game and the smoother get the
          // snapshot without it.
          friendLatest_.flags &= static_cast<std::uint8_t>(~Snapshot::kHeld);
          smoother_.Add(message.tick * kTickSeconds, friendLatest_, tick_ * kTickSeconds + tickTime_);
        } else if constexpr (std::is_same_v<Body, race_message::End>) {
          // End answers with an End of its own, which the friend, already Ended, ignores.
          End("YOUR FRIEND LEFT THE RACE");
        } else {
          if constexpr (std::is_same_v<Body, BonusTouched>) {
            // The tick is the one at which the guest touched it, not the one of arrival, so a slow
            // link does not cost the guest the bonus.
            if (isHost() && bonusInPlay_ && !touched_[1]) touched_[1] = message.tick;
            return;
          }
          if constexpr (std::is_same_v<Body, Crossed>)
            if (isHost() && !crossed_[1]) crossed_[1] = message.tick;
          toApply_.push_back(message);
        }
      },
      message.body);
}

// The longer silence is tested before the shorter, as any silence past endAfter is past holdAfter
// too. Only a Running race can be held, while one still Setting can end. A held guest does not
// resume by itself: it waits for the host's Resume.
void RoomRace::FollowLink() {
  if (state_ == RoomRaceState::Ended || state_ == RoomRaceState::Finished) return;
  const RoomLinkState link = link_.state();
  if (link == RoomLinkState::FriendLeft) return End("YOUR FRIEND LEFT THE RACE");
  if (link != RoomLinkState::Paired) return End("THE LINK TO YOUR FRIEND WAS LOST");
  const double silent = link_.silentSeconds();
  if (silent >= options_.endAfter) return End("NO WORD FROM YOUR FRIEND");
  if (state_ == RoomRaceState::Running && silent >= options_.holdAfter) {
    state_ = RoomRaceState::Held;
    Log::Info("Race held at tick " + std::to_string(tick_) + ": no word from the friend");
  } else if (state_ == RoomRaceState::Held && isHost() && silent < options_.heardAgainWithin) {
    Decide(Resume{});
  }
}

void RoomRace::Rule() {
  // The earlier of the two lanes' ticks, once the other lane is known to have passed it without
  // one of its own: this phone's lane is known up to now, the friend's up to its newest message.
  auto earlier = [&](const std::optional<std::uint32_t>(&at)[2]) -> std::optional<int> {
    if (at[0] && at[1]) {
      // Touches at ticks 100 and 97 go to lane 1, whichever report came first.
      if (*at[0] != *at[1]) return *at[0] < *at[1] ? 0 : 1;
      return CoinFlip(*at[0]) ? 1 : 0;
    }
    // Strictly greater: with an own tick of 100 and the friend heard up to 100, a report for that
    // same tick may still be on its way, so the ruling waits for 101.
    if (at[0] && friendTick_ > *at[0]) return 0;
    if (at[1] && tick_ > *at[1]) return 1;
    return std::nullopt;
  };
  if (bonusInPlay_)
    if (std::optional<int> lane = earlier(touched_)) {
      bonusInPlay_ = false;
      Decide(BonusTaken{static_cast<std::uint8_t>(*lane)});
    }
  // The finish is ruled after the bonus: once Finished, Hear drops every decision, and a bonus due
  // in the same frame would be lost.
  if (std::optional<int> lane = earlier(crossed_)) Decide(Finish{static_cast<std::uint8_t>(*lane)});
}

// Drawn from the seed and the tick alone, so the same tie always falls the same way. The product
// is mixed into the seed and bit 16 is the coin.
bool RoomRace::CoinFlip(std::uint32_t tick) const { return ((seed_ ^ (tick * 2654435761u)) >> 16) & 1; }

void RoomRace::End(std::string reason) {
  if (state_ == RoomRaceState::Ended || state_ == RoomRaceState::Finished) return;
  // When the link is already gone, Send drops this, and the race still ends here.
  Send(race_message::End{});
  state_ = RoomRaceState::Ended;
  endReason_ = std::move(reason);
  Log::Info("Race ended with no winner: " + endReason_);
  // Tells this phone's game of the end through Next(), like the other events.
  toApply_.push_back(RaceMessage{0, tick_, 0, kNothingHeard, race_message::End{}});
}

std::optional<RaceMessage> RoomRace::Next() {
  if (toApply_.empty()) return std::nullopt;
  RaceMessage message = toApply_.front();
  toApply_.pop_front();
  return message;
}

}  // namespace snail
