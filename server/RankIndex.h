// The scores in rank order, in memory: rank, score and top list of a key in O(log N).
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace snail::server {

struct ScoreEntry {
  std::string key;
  double score = 0;
};

struct RankedScore {
  std::int64_t rank = 0;  // 1 is the best
  double score = 0;
};

// Order: higher score first; equal scores by the earlier time the score was reached, then by key.
// Ranks follow the "equal scores share the better rank" rule (1, 2, 2, 4): a key's rank is one more
// than the number of keys with a strictly higher score, so the tie order only affects the top list.
// Not thread-safe: the score board guards it.
class RankIndex {
 public:
  // Inserts or replaces the key's score. Re-setting the score a key already has keeps its old
  // time, so repeating an upload does not lose a tie.
  void Set(const std::string& key, double score, std::int64_t updatedMs);
  void Clear();

  std::optional<RankedScore> RankOf(const std::string& key) const;
  // The best `count` entries, best first.
  std::vector<ScoreEntry> Top(std::size_t count) const;
  std::size_t size() const { return byKey_.size(); }

 private:
  struct Position {
    double score;
    std::int64_t updatedMs;
    std::string key;
  };
  struct Before {
    bool operator()(const Position& a, const Position& b) const {
      if (a.score != b.score) return a.score > b.score;
      if (a.updatedMs != b.updatedMs) return a.updatedMs < b.updatedMs;
      return a.key < b.key;
    }
  };
  using OrderTree = __gnu_pbds::tree<Position, __gnu_pbds::null_type, Before, __gnu_pbds::rb_tree_tag,
                                     __gnu_pbds::tree_order_statistics_node_update>;
  struct Current {
    double score;
    std::int64_t updatedMs;
  };

  OrderTree order_;
  std::unordered_map<std::string, Current> byKey_;
};

}  // namespace snail::server
