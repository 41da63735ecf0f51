// Validation and answers of the score requests; every refusal is a one-line text.
#include "ScoreRequests.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "Board.h"
#include "UploadLimits.h"
#include "Utf8Check.h"
#include "platform/text/Md5.h"
#include "platform/text/NumberFormat.h"

namespace snail::server {

namespace {

Reply Refuse(int status, std::string text) { return Reply{status, std::move(text) + "\n"}; }

// The one value of a parameter, or why there is none usable.
struct Param {
  const std::string* value = nullptr;
  std::string problem;
};

Param Lookup(const Query& query, const std::string& name) {
  auto [first, last] = query.equal_range(name);
  if (first == last) return {nullptr, "missing parameter " + name};
  if (std::next(first) != last) return {nullptr, "parameter " + name + " given more than once"};
  return {&first->second, {}};
}

// Equal-length texts compared without an early exit, so the time taken tells nothing about where
// they differ.
bool SameSecretText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string Lowercase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

// Keys end up in the tab- and line-separated top list, so they must not hold control characters;
// the game writes its names as UTF-8, and a key that is not would show as garbage on every screen.
std::optional<std::string> KeyProblem(const std::string& key) {
  if (key.empty()) return "name must not be empty";
  if (key.size() > ScoreRequests::kMaxKeyBytes)
    return "name longer than " + std::to_string(ScoreRequests::kMaxKeyBytes) + " bytes";
  for (char c : key)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return std::string("name holds a control character");
  if (!IsValidUtf8(key)) return std::string("name is not valid UTF-8");
  return std::nullopt;
}

ScoreRequests::ScoreRequests(Board& board, std::string secret, std::optional<std::string> adminToken)
    : board_(board), secret_(std::move(secret)), adminToken_(std::move(adminToken)) {}

void ScoreRequests::AddScore(const Query& query, Answer answer, Defer defer) {
  Param name = Lookup(query, "name");
  if (!name.value) return answer(Refuse(400, name.problem));
  if (auto problem = KeyProblem(*name.value)) return answer(Refuse(400, *problem));
  Param score = Lookup(query, "score");
  if (!score.value) return answer(Refuse(400, score.problem));
  std::optional<double> value;
  if (score.value->size() <= kMaxScoreTextBytes) value = numfmt::ParseDouble(*score.value);
  // The game's scores are 32-bit floats: anything beyond their range is no score it can send, and
  // would read back as infinite on every device that shows it.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max())
    return answer(Refuse(400, "score must be a decimal number"));
  // A race only ever adds to a score that starts at 0.
  if (*value < 0) return answer(Refuse(400, "score must not be negative"));

  // The client hashes the plain key (not its escaped form) and the score text exactly as sent.
  Param hash = Lookup(query, "hash");
  if (!hash.value) return answer(Refuse(403, "hash missing"));
  std::string expected = Md5Hex(*name.value + *score.value + secret_);
  if (!SameSecretText(Lowercase(*hash.value), expected)) return answer(Refuse(403, "hash does not match"));

  if (!limits_ || !limits_->active()) return Store(*name.value, *value, std::move(answer));
  // The stored score first: the limits judge how far this upload would raise it. Two uploads of one key at once may
  // both be judged against the same stored score; each still rises by no more than the limit over it.
  board_.ScoreOf(*name.value, [this, key = *name.value, score = *value, answer = std::move(answer),
                               defer = std::move(defer)](ScoreAnswer stored) mutable {
    auto judge = [this, key = std::move(key), score, answer = std::move(answer), stored]() mutable {
      if (stored.failed) return answer(Refuse(500, "the score could not be stored"));
      if (auto why = limits_->Refusal(key, stored.score, score))
        return answer(Refuse(403, "implausible score (" + *why + ")"));
      Store(key, score, std::move(answer));
    };
    if (defer) return defer(std::move(judge));
    judge();
  });
}

void ScoreRequests::Store(const std::string& key, double score, Answer answer) {
  board_.Add(key, score, [answer = std::move(answer)](AddOutcome outcome) {
    switch (outcome) {
      case AddOutcome::Raised:
        return answer(Reply{200, "stored\n"});
      case AddOutcome::KeptHigher:
        return answer(Reply{200, "kept the higher stored score\n"});
      case AddOutcome::Failed:
        break;
    }
    answer(Refuse(500, "the score could not be stored"));
  });
}

void ScoreRequests::TopScores(const Query& query, Answer answer) {
  Param entries = Lookup(query, "nrentries");
  if (!entries.value) return answer(Refuse(400, entries.problem));
  std::optional<int> count = numfmt::ParseInt(*entries.value);
  if (!count || *count < 1 || *count > kMaxEntries)
    return answer(Refuse(400, "nrentries must be a whole number from 1 to " + std::to_string(kMaxEntries)));
  board_.Top(static_cast<std::size_t>(*count), [answer = std::move(answer)](const TopAnswer& top) {
    if (top.failed) return answer(Refuse(500, "the scores could not be read"));
    Reply reply;
    for (const ScoreEntry& entry : top.entries) {
      reply.body += entry.key;
      reply.body += '\t';
      reply.body += numfmt::Shortest(entry.score);
      reply.body += '\n';
    }
    answer(std::move(reply));
  });
}

void ScoreRequests::GetRank(const Query& query, Answer answer) {
  Param name = Lookup(query, "name");
  if (!name.value) return answer(Refuse(400, name.problem));
  if (auto problem = KeyProblem(*name.value)) return answer(Refuse(400, *problem));
  board_.RankOf(*name.value, [answer = std::move(answer)](RankAnswer rank) {
    if (rank.failed) return answer(Refuse(500, "the scores could not be read"));
    if (!rank.ranked) return answer(Reply{200, ""});
    answer(Reply{200, std::to_string(rank.ranked->rank) + "|" + numfmt::Shortest(rank.ranked->score)});
  });
}

void ScoreRequests::DeleteRecords(std::string_view authorization, Answer answer) {
  if (!adminToken_) return answer(Refuse(403, "deleting is switched off on this server"));
  constexpr std::string_view kScheme = "bearer ";
  if (authorization.size() <= kScheme.size() ||
      Lowercase(std::string(authorization.substr(0, kScheme.size()))) != kScheme)
    return answer(Refuse(401, "an admin token is required (Authorization: Bearer TOKEN)"));
  if (!SameSecretText(authorization.substr(kScheme.size()), *adminToken_))
    return answer(Refuse(403, "wrong admin token"));
  board_.DeleteAll([answer = std::move(answer)](bool deleted) {
    if (!deleted) return answer(Refuse(500, "the records could not be deleted"));
    answer(Reply{200, "deleted all records\n"});
  });
}

}  // namespace snail::server
