// What a board that cannot trust its clients accepts: how far one upload may raise a key's score,
// how often a key may rise, and where a new key may start.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace snail::server {

class ServerLog;

// The most one race can add to the winner's score. The game adds the distance between the two
// snails when the first one crosses the finish line, so the bound is the longest field's length
// plus how far behind the start the loser can be:
// - The finish line stands at x = 100 × the field's horizontal scale, which is 200 in the race's
//   layout times a factor that grows with the two players' combined score: 0.5 up to 10000, then
//   √(difficulty), the difficulty being 10 × √(combined / 500000) held to 1…10. The factor is
//   therefore at most √10, and the finish line at most at 100 × 200 × √10 ≈ 63246.
// - Both snails start at x = −4500, so the longest field is ≈ 67746 long; the lanes lie 300 apart
//   across it, which adds less than 1 to the straight-line distance.
// - The server knows one player's score only: in a two-person race the other profile's score
//   stretches the field too, so a new player may already race on the longest field.
// - Sneezes (a red stop of the bar or the wheel) and the falcon's panics push a snail back by
//   about 4700 each, also behind the start line; a falcon attacks every 15.5 to 18.5 seconds.
// Twice the longest field (≈ 135500) leaves room for the loser to be pushed back a whole field's
// length behind the start, about fourteen such pushes; rounded up to 150000 (150 of the points the
// game shows).
inline constexpr double kMostOneRaceAdds = 150'000;
// A race with its opening move, the points animation and the win screen takes well over ten
// seconds even on the shortest field, so four raises in a minute is already a very fast player.
inline constexpr int kMostRaisesPerMinute = 4;

struct UploadLimitSettings {
  // Each rule is off when empty.
  std::optional<double> maxRaise = kMostOneRaceAdds;       // rise of a stored key's score per upload
  std::optional<double> maxFirstScore = kMostOneRaceAdds;  // score of a key not on the board yet
  std::optional<int> maxRaisesPerMinute = kMostRaisesPerMinute;
  // Keys whose raises of the last minute are remembered; past that, new keys are refused until
  // older ones have aged out of the minute (a flood of made-up keys must not grow the memory).
  std::size_t maxRememberedKeys = 100'000;
};

// Thread-safe. Only uploads that would raise a key's score are judged: one that keeps the stored
// score changes nothing and always passes.
class UploadLimits {
 public:
  using Clock = std::chrono::steady_clock;

  // `log`, when given, gets one line for every refusal, naming the rule.
  explicit UploadLimits(UploadLimitSettings settings = {}, ServerLog* log = nullptr);

  // Whether any rule is on (when none is, uploads need not look up the stored score).
  bool active() const;

  // Why raising `key` from `stored` (empty: the key is not on the board) to `score` at `now` is
  // refused, or empty when it is let through; a raise let through counts towards the key's rate.
  std::optional<std::string> Refusal(const std::string& key, std::optional<double> stored, double score,
                                     Clock::time_point now = Clock::now());

  // Uploads refused so far (for the server's metrics).
  std::uint64_t refused() const { return refused_.load(std::memory_order_relaxed); }

  const UploadLimitSettings& settings() const { return settings_; }

 private:
  std::optional<std::string> RateRefusal(const std::string& key, Clock::time_point now);
  void Forget(Clock::time_point now);

  UploadLimitSettings settings_;
  ServerLog* log_;
  std::atomic<std::uint64_t> refused_ = 0;
  std::mutex mutex_;
  // The times of each key's raises within the last minute, oldest first.
  std::unordered_map<std::string, std::deque<Clock::time_point>> recent_;
  Clock::time_point lastSweep_{};
};

}  // namespace snail::server
