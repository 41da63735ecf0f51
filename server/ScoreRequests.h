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

  // Longest accepted key in bytes (device identifier, "|", profile name of at most 20 letters).
  static constexpr std::size_t kMaxKeyBytes = 128;
  static constexpr std::size_t kMaxScoreTextBytes = 32;
  static constexpr int kMaxEntries = 100;

  // `adminToken` empty: deleting is switched off.
  ScoreRequests(Board& board, std::string secret, std::optional<std::string> adminToken);

  // name=KEY&score=TEXT&hash=MD5(KEY + TEXT + secret): raises the key's score when the hash
  // matches; a lower score than the stored one is accepted and changes nothing.
  void AddScore(const Query& query, Answer answer);
  // nrentries=N: the best N as lines "KEY\tSCORE\n".
  void TopScores(const Query& query, Answer answer);
  // name=KEY: "RANK|SCORE" for a stored key, an empty body for an unknown one.
  void GetRank(const Query& query, Answer answer);
  // Deletes every score; `authorization` is the request's Authorization header ("Bearer TOKEN").
  void DeleteRecords(std::string_view authorization, Answer answer);

  Board& board() { return board_; }

 private:
  Board& board_;
  std::string secret_;
  std::optional<std::string> adminToken_;
};

// Why a key cannot be stored, or empty when it can.
std::optional<std::string> KeyProblem(const std::string& key);

}  // namespace snail::server
