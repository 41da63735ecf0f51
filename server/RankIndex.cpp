// The in-memory rank order of the score board.
#include "RankIndex.h"

#include <algorithm>
#include <limits>

namespace snail::server {

void RankIndex::Set(const std::string& key, double score, std::int64_t updatedMs) {
  auto [it, inserted] = byKey_.try_emplace(key, Current{score, updatedMs});
  if (!inserted) {
    Current& current = it->second;
    if (current.score == score) return;
    order_.erase(Position{current.score, current.updatedMs, key});
    current = Current{score, updatedMs};
  }
  order_.insert(Position{score, updatedMs, key});
}

void RankIndex::Clear() {
  order_.clear();
  byKey_.clear();
}

std::optional<RankedScore> RankIndex::RankOf(const std::string& key) const {
  auto it = byKey_.find(key);
  if (it == byKey_.end()) return std::nullopt;
  double score = it->second.score;
  // The probe sorts before every key with this score, so it counts the strictly higher ones.
  Position probe{score, std::numeric_limits<std::int64_t>::min(), std::string()};
  auto higher = static_cast<std::int64_t>(order_.order_of_key(probe));
  return RankedScore{higher + 1, score};
}

std::vector<ScoreEntry> RankIndex::Top(std::size_t count) const {
  std::vector<ScoreEntry> top;
  top.reserve(std::min(count, order_.size()));
  for (auto it = order_.begin(); it != order_.end() && top.size() < count; ++it)
    top.push_back(ScoreEntry{it->key, it->score});
  return top;
}

}  // namespace snail::server
