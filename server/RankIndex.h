// The scores in rank order, in memory: rank, score and top list of a key in O(log N).
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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

// The one rule of the board: a key's score only grows, so an upload that arrives late (a retry,
// a slow connection) never lowers it, and an equal one keeps the time the score was first reached.
inline bool Raises(const std::optional<double>& stored, double uploaded) { return !stored || uploaded > *stored; }

// Order: higher score first; equal scores by the earlier time the score was reached, then by key.
// Ranks follow the "equal scores share the better rank" rule (1, 2, 2, 4): a key's rank is one more
// than the number of keys with a strictly higher score, so the tie order only affects the top list.
// Not thread-safe: the embedded board guards it.
class RankIndex {
 public:
  // Sets the key's score when `Raises` allows it; returns whether it changed.
  bool Raise(const std::string& key, double score, std::int64_t updatedMs);
  void Clear();

  std::optional<double> ScoreOf(std::string_view key) const;
  std::optional<RankedScore> RankOf(std::string_view key) const;
  // The best `count` entries, best first.
  std::vector<ScoreEntry> Top(std::size_t count) const;
  // Every entry, best first, with the time its score was reached.
  void ForEach(const std::function<void(std::string_view key, double score, std::int64_t updatedMs)>& visit) const;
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
  // The key lives once, in its tree node; the lookup by key holds pointers to the nodes, which
  // never move while they exist.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    std::size_t operator()(const Position* p) const { return (*this)(std::string_view(p->key)); }
  };
  struct SameKey {
    using is_transparent = void;
    static std::string_view Of(std::string_view key) { return key; }
    static std::string_view Of(const Position* p) { return p->key; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Of(a) == Of(b);
    }
  };

  OrderTree order_;
  std::unordered_set<const Position*, KeyHash, SameKey> byKey_;
};

}  // namespace snail::server
