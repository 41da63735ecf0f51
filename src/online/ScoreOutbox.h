// Scores the score server has not acknowledged yet, kept in the data directory until it does.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace snail {

// One entry per key ("DEVICE|NAME"), the highest score not yet acknowledged, in a small JSON file
// of the data directory ({"DEVICE|ANNA": 1500}). Every change is one read-modify-write under the
// data directory's lock, written atomically, so two copies of the game keep each other's entries
// and a kill mid-write leaves the old file or the new one. A damaged file is logged and set aside.
class ScoreOutbox {
 public:
  static constexpr const char* kFileName = "/score_outbox.json";

  static std::filesystem::path Path();
  // Keeps `score` for `key`, unless as high a score is kept for it already.
  static void Keep(const std::string& key, double score);
  // The server holds `score` for `key` (it acknowledged an upload or answered with it): an entry
  // of at most that score is no longer needed.
  static void Acknowledged(const std::string& key, double score);
  // Every entry kept, by key.
  static std::map<std::string, double> Entries();
};

}  // namespace snail
