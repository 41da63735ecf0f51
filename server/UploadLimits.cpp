// The plausibility rules of uploads, and the per-key memory of recent raises behind the rate rule.
#include "UploadLimits.h"

#include "ServerLog.h"
#include "platform/text/NumberFormat.h"

namespace snail::server {

namespace {

// Judges uploads that would raise a score, first by size and then by rate. The size rules need
// only the settings and the two scores, while the rate rule reads and updates a map of recent
// raise times shared under a mutex. An upload refused for its size never reaches that map, so it
// uses up none of the key's allowance.
constexpr auto kMinute = std::chrono::minutes(1);

}  // namespace

UploadLimits::UploadLimits(UploadLimitSettings settings, ServerLog* log) : settings_(settings), log_(log) {}

bool UploadLimits::active() const {
  return settings_.maxRaise || settings_.maxFirstScore || settings_.maxRaisesPerMinute;
}

std::optional<std::string> UploadLimits::Refusal(const std::string& key, std::optional<double> stored, double score,
                                                 Clock::time_point now) {
  if (stored && score <= *stored) return std::nullopt;
  std::optional<std::string> why;
  // The bound itself is allowed: with a maxRaise of 150000, 20000 to 170000 goes on to the rate
  // rule.
  if (!stored && settings_.maxFirstScore && score > *settings_.maxFirstScore)
    why = "max-first-score: a new key starts at " + numfmt::Shortest(score) + ", more than " +
          numfmt::Shortest(*settings_.maxFirstScore);
  else if (stored && settings_.maxRaise && score - *stored > *settings_.maxRaise)
    why = "max-raise: " + numfmt::Shortest(*stored) + " to " + numfmt::Shortest(score) + " rises by more than " +
          numfmt::Shortest(*settings_.maxRaise);
  else if (settings_.maxRaisesPerMinute)
    why = RateRefusal(key, now);
  if (!why) return std::nullopt;
  refused_.fetch_add(1, std::memory_order_relaxed);
  if (log_) log_->Line("refused an upload for " + Printable(key, 140) + " by the rule " + *why);
  return why;
}

// Dereferences maxRaisesPerMinute, so the caller must have checked that it is set.
std::optional<std::string> UploadLimits::RateRefusal(const std::string& key, Clock::time_point now) {
  const auto most = static_cast<std::size_t>(*settings_.maxRaisesPerMinute);
  std::lock_guard lock(mutex_);
  auto found = recent_.find(key);
  if (found == recent_.end()) {
    // A full map is swept before a new key is turned away; keys already in it skip this and can
    // still rise.
    if (recent_.size() >= settings_.maxRememberedKeys) Forget(now);
    if (recent_.size() >= settings_.maxRememberedKeys)
      return "max-raises-per-minute: " + std::to_string(recent_.size()) + " keys rose within the last minute";
    found = recent_.emplace(key, std::deque<Clock::time_point>{}).first;
  }
  std::deque<Clock::time_point>& times = found->second;
  while (!times.empty() && now - times.front() >= kMinute) times.pop_front();
  // Refused tries are not recorded. With a limit of 4 and raises at 0, 10, 20 and 30 s, one at 50
  // s is refused and one at 60 s passes.
  if (times.size() >= most)
    return "max-raises-per-minute: the key rose " + std::to_string(times.size()) + " times within the last minute";
  times.push_back(now);
  // Now and then the keys that have not risen for a minute are let go.
  if (now - lastSweep_ >= kMinute) Forget(now);
  return std::nullopt;
}

// Call with mutex_ held. Times are appended in order, so the last one alone tells whether a key
// has aged out.
void UploadLimits::Forget(Clock::time_point now) {
  lastSweep_ = now;
  std::erase_if(recent_,
                [now](const auto& entry) { return entry.second.empty() || now - entry.second.back() >= kMinute; });
}

}  // namespace snail::server
