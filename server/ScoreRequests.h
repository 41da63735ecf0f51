// The four requests of the game's score client, apart from HTTP: parameters in, status and body out.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace snail::server {

class Board;
class UploadLimits;

// Decoded query parameters ("+" and %XX already undone).
using Query = std::multimap<std::string, std::string>;

struct Reply {
  int status = 200;
  std::string body;
};

// Each request answers through `answer` exactly once, on the calling thread or on a thread of the
// board (see Board).
class ScoreRequests {
 public:
  using Answer = std::function<void(Reply)>;
  // Runs a step later, off the board's callback (the board must not be called from one).
  using Defer = std::function<void(std::function<void()>)>;

  // Longest accepted key in bytes (device identifier, "|", profile name of at most 20 letters).
  static constexpr std::size_t kMaxKeyBytes = 128;
  static constexpr std::size_t kMaxScoreTextBytes = 32;
  static constexpr int kMaxEntries = 100;

  // `adminToken` empty: deleting is switched off.
  ScoreRequests(Board& board, std::string secret, std::optional<std::string> adminToken);

  // name=KEY&score=TEXT&hash=MD5(KEY + TEXT + secret): raises the key's score when the hash
  // matches and the upload limits let it through; a lower score than the stored one is accepted
  // and changes nothing. `defer` runs the store's write after the look-up of the stored score
  // (empty: at once, for a board that answers on the calling thread).
  void AddScore(const Query& query, Answer answer, Defer defer = {});
  // nrentries=N: the best N as lines "KEY\tSCORE\n".
  void TopScores(const Query& query, Answer answer);
  // name=KEY: "RANK|SCORE" for a stored key, an empty body for an unknown one.
  void GetRank(const Query& query, Answer answer);
  // Deletes every score; `authorization` is the request's Authorization header ("Bearer TOKEN").
  void DeleteRecords(std::string_view authorization, Answer answer);

  Board& board() { return board_; }

  // Judges every upload by `limits` from now on (it must outlive these requests).
  void UseLimits(UploadLimits& limits) { limits_ = &limits; }
  // The limits in force, or null: their refused() is the count of refused uploads.
  const UploadLimits* uploadLimits() const { return limits_; }

 private:
  void Store(const std::string& key, double score, Answer answer);

  Board& board_;
  UploadLimits* limits_ = nullptr;
  std::string secret_;
  std::optional<std::string> adminToken_;
};

// Why a key cannot be stored, or empty when it can.
std::optional<std::string> KeyProblem(const std::string& key);

}  // namespace snail::server
