// The in-memory rank order of the embedded board.
#include "RankIndex.h"

#include <algorithm>
#include <limits>

namespace snail::server {

// Keeps a tree in rank order and a lookup by key in step with each other. The tree owns the
// entries and the lookup points into it, so a raise removes the old entry from both and inserts a
// new one instead of changing it in place, which would break the order. Ranks come from the node
// counts in the tree, and lists from walking it.
bool RankIndex::Raise(const std::string& key, double score, std::int64_t updatedMs) {
  auto found = byKey_.find(std::string_view(key));
  if (found != byKey_.end()) {
    const Position* current = *found;
    if (!Raises(current->score, score)) return false;
    auto node = order_.find(*current);
    // The lookup entry goes first, because it reads its key through the pointer into the tree
    // node.
    byKey_.erase(found);
    order_.erase(node);
  }
  auto [node, inserted] = order_.insert(Position{score, updatedMs, key});
  byKey_.insert(&*node);
  return inserted;
}

void RankIndex::Clear() {
  byKey_.clear();
  order_.clear();
}

std::optional<double> RankIndex::ScoreOf(std::string_view key) const {
  auto found = byKey_.find(key);
  if (found == byKey_.end()) return std::nullopt;
  return (*found)->score;
}

std::optional<RankedScore> RankIndex::RankOf(std::string_view key) const {
  std::optional<double> score = ScoreOf(key);
  if (!score) return std::nullopt;
  // The probe sorts before every key with this score, so it counts the strictly higher ones.
  Position probe{*score, std::numeric_limits<std::int64_t>::min(), std::string()};
  // With scores 90, 80, 80 and 70, the probe for 80 counts 1 and gives rank 2 for both keys; the
  // probe for 70 counts 3 and gives rank 4.
  auto higher = static_cast<std::int64_t>(order_.order_of_key(probe));
  return RankedScore{higher + 1, *score};
}

std::vector<ScoreEntry> RankIndex::Top(std::size_t count) const {
  std::vector<ScoreEntry> top;
  // The smaller of the two sizes, so a huge count does not reserve memory for entries that do not
  // exist.
  top.reserve(std::min(count, order_.size()));
  for (auto it = order_.begin(); it != order_.end() && top.size() < count; ++it)
    top.push_back(ScoreEntry{it->key, it->score});
  return top;
}

void RankIndex::ForEach(
    const std::function<void(std::string_view key, double score, std::int64_t updatedMs)>& visit) const {
  for (const Position& p : order_) visit(p.key, p.score, p.updatedMs);
}

}  // namespace snail::server
