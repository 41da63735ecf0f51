// The score server client: requests, their texts and the completion flags.
#include "online/OnlineHighscoreManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "online/ScoreOutbox.h"
#include "online/ScoreServerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Wait.h"
#include "platform/net/FormEscape.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpExchange.h"
#include "platform/storage/DeviceId.h"
#include "platform/text/Md5.h"
#include "platform/text/NumberFormat.h"
#include "profiles/PrefsManager.h"

namespace snail {
namespace {

// The race gives up waiting for the winner's and loser's ranks after this long (seconds of game time).
constexpr float kWinnerAndLoserTimeout = 5000;

// The pieces of `text` between any of `separators`, empty ones dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The profile name inside a key "DEVICE|NAME" (its second "|"-separated field). A key without "|"
// did not come from this game; it is shown whole.
std::string NameOfKey(std::string_view key) {
  std::size_t first = key.find('|');
  if (first == std::string_view::npos) return std::string(key);
  std::string_view rest = key.substr(first + 1);
  return std::string(rest.substr(0, rest.find('|')));
}

std::optional<float> FiniteFloat(std::string_view text) {
  std::optional<float> value = numfmt::ParseFloat(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

void OnlineHighscoreManager::Awake() {
  DontDestroyOnLoad(gameObject());
  if (OnlineHighscoreManager* live = Instance(); live && live != this) {
    // A later screen's copy: the first object keeps its flags, its list and its routines.
    Destroy(gameObject());
    return;
  }
  instance = this;

  // Makes the user file on a first run, so every later screen finds one.
  PrefsManager::LoadUserData();
  PrefsManager::SaveUserData();

  DeviceID = DeviceId::Get();
  if (DeviceID.empty()) DeviceID = kFallbackDeviceID;

  const ScoreServerSettings& settings = Engine::Current().System<ScoreServerSettings>();
  baseAddress_ = settings.baseAddress();
  privateKey = settings.privateKey();
  AddScoreURL = baseAddress_ + "AddScore.php?";
  TopScoresURL = baseAddress_ + "TopScores.php";
  RankURL = baseAddress_ + "GetRank.php?";
  DeleteEverythingURL = baseAddress_ + "DeleteRecords.php";

  // Scores an earlier run could not upload go first (with the secret that their hash needs).
  keptPending_ = !baseAddress_.empty() && !privateKey.empty() && !ScoreOutbox::Entries().empty();
  StartCoroutine(SendKeptScores());
}

void OnlineHighscoreManager::OnDestroy() {
  if (Instance() == this) instance.reset();
}

net::HttpRequest OnlineHighscoreManager::Get(std::string url) const {
  if (baseAddress_.empty()) {
    // Offline: the request fails at once, the same way a dead network would.
    auto exchange = std::make_shared<net::HttpExchange>();
    exchange->url = std::move(url);
    exchange->Finish(0, "", "no score server address is set");
    return net::HttpRequest(std::move(exchange));
  }
  return net::HttpRequest::Get(std::move(url));
}

// --- the four requests -------------------------------------------------------------------------

void OnlineHighscoreManager::AddNewHighscore(const std::string& username, double score) {
  OnlineHighscoreManager* live = Instance();
  if (!live) {
    Log::Error("No score server client: the score of " + username + " is not uploaded");
    return;
  }
  // Without the secret the server refuses the upload's hash: a build given none (the browser's
  // page, where anyone could read it) keeps its scores on the device and still shows the lists.
  if (!live->baseAddress_.empty() && live->privateKey.empty()) {
    Log::Info("No score upload secret: the score of " + username + " stays on this device");
    return;
  }
  live->StartCoroutine(live->AddScore(KeyFor(username), score));
}

net::HttpRequest OnlineHighscoreManager::Upload(const std::string& key, double score) const {
  // The server recomputes the hash from the plain key and the score text exactly as sent.
  const std::string scoreText = ScoreText(score);
  const std::string hash = Md5Sum(key + scoreText + privateKey);
  return Get(AddScoreURL + "name=" + net::FormEscape(key) + "&score=" + scoreText + "&hash=" + hash);
}

bool OnlineHighscoreManager::RefusedForGood(const net::HttpRequest& upload, const std::string& key) {
  const int status = upload.status();
  if (status < 400 || status > 499 || status == 408 || status == 429) return false;
  Log::Info("The score server refused the score of " + key + " (HTTP " + std::to_string(status) +
            "): it is not sent again");
  return true;
}

void OnlineHighscoreManager::KeepForLater(const std::string& key, double score) {
  // Without a server there is nowhere to send it later either.
  if (baseAddress_.empty()) return;
  ScoreOutbox::Keep(key, score);
  if (!keptPending_) {
    keptPending_ = true;
    retryWait_ = kFirstRetrySeconds;
    retryWaited_ = 0;
  }
}

Routine OnlineHighscoreManager::AddScore(std::string name, double score) {
  net::HttpRequest request = Upload(name, score);
  co_await wait::until([&request] { return request.isDone(); });
  if (!request.error().empty()) {
    Error(request.error());
    if (!RefusedForGood(request, name)) KeepForLater(name, score);
    co_return;
  }
  ScoreOutbox::Acknowledged(name, score);
  FinishedUploading = true;
  Log::Info("Upload Successful for " + name);
  StartCoroutine(DownloadHighScores(kTopListEntries));
}

Routine OnlineHighscoreManager::SendKeptScores() {
  for (;;) {
    co_await wait::frame();
    // Real time: an ad over the game stops its clock, not the network.
    retryWaited_ += Time::unscaledDeltaTime();
    const bool online = Engine::Current().System<net::HttpClient>().transport().TakeOnlineAgain();
    if (!keptPending_ || (retryWaited_ < retryWait_ && !online)) continue;
    retryWaited_ = 0;
    bool failed = false;
    for (const auto& [key, score] : ScoreOutbox::Entries()) {
      net::HttpRequest request = Upload(key, score);
      co_await wait::until([&request] { return request.isDone(); });
      if (!request.error().empty()) {
        Error(request.error());
        // A refused score leaves the box and holds back none of the others; any other failure
        // (no network, the store down) waits for the next try.
        if (RefusedForGood(request, key)) {
          ScoreOutbox::Acknowledged(key, score);
          continue;
        }
        failed = true;
        break;
      }
      ScoreOutbox::Acknowledged(key, score);
      Log::Info("Upload Successful for " + key + " (kept since an earlier try)");
    }
    if (failed) {
      retryWait_ = std::clamp(retryWait_ * 2, kFirstRetrySeconds, kLongestRetrySeconds);
    } else {
      keptPending_ = !ScoreOutbox::Entries().empty();
      retryWait_ = kFirstRetrySeconds;
    }
  }
}

Routine OnlineHighscoreManager::DownloadHighScores(int NumberOfEntries) {
  net::HttpRequest request = Get(TopScoresURL + "?nrentries=" + std::to_string(NumberOfEntries));
  co_await wait::until([&request] { return request.isDone(); });
  if (!request.error().empty()) {
    Error(request.error());
    TopListFailed = true;
    co_return;
  }
  TopListFailed = false;
  FinishedDownloading = true;
  FormatHighscores(request.text());
}

void OnlineHighscoreManager::UpdateHighscore() { StartCoroutine(DownloadHighScores(kTopListEntries)); }

void OnlineHighscoreManager::Delete() { StartCoroutine(DeleteAllRecords()); }

Routine OnlineHighscoreManager::DeleteAllRecords() {
  net::HttpRequest request = Get(DeleteEverythingURL);
  co_await wait::until([&request] { return request.isDone(); });
  if (!request.error().empty()) {
    Error(request.error());
    co_return;
  }
  Log::Info("Deleted All Records");
}

// --- the rank bookkeeping ----------------------------------------------------------------------

void OnlineHighscoreManager::RestartDownloadFlags() {
  FinishedUpdatingLocal = false;
  FinishedDownloading = false;
  FinishedUpdatingWinnerAndLoser = false;
}

void OnlineHighscoreManager::RestartCorerespondingFlags(bool IsOnlyWinnerAndLoser, bool isOnlyLocal) {
  FinishedDownloading = true;
  if (IsOnlyWinnerAndLoser) FinishedUpdatingWinnerAndLoser = true;
  if (isOnlyLocal) FinishedUpdatingLocal = true;
}

void OnlineHighscoreManager::UpdateLocalStats() {
  std::vector<std::string> names;
  for (const auto& profile : PrefsManager::playerProfileList) names.push_back(profile->Name());
  StartCoroutine(GrabScoreAndRank(false, true, std::move(names)));
}

void OnlineHighscoreManager::UpdateLocalStatsForWinnerAndLoser() {
  std::vector<std::string> names;
  for (std::int32_t position : {PrefsManager::CurrentLoser, PrefsManager::CurrentWinner}) {
    // The computer has no rank of its own; the first profile is asked for in its place.
    if (position == Profile::kComputerPlayerID) position = 0;
    if (const Profile* profile = PrefsManager::playerProfileList.At(position)) {
      names.push_back(profile->Name());
    } else {
      Log::Error("No profile at position " + std::to_string(position) + " to ask the score server about");
    }
  }
  StartCoroutine(GrabScoreAndRank(true, false, std::move(names)));
}

Routine OnlineHighscoreManager::GrabScoreAndRank(bool IsOnlyWinnerAndLoser, bool isOnlyLocal,
                                                 std::vector<std::string> names) {
  // A failed request is never counted off, so the count reaches 0 only when every name succeeded;
  // the flags are then raised once, after the last answer was written into its profile.
  std::size_t outstanding = names.size();
  for (const std::string& name : names) {
    net::HttpRequest request = Get(RankURL + "name=" + net::FormEscape(KeyFor(name)));
    co_await wait::until([&request] { return request.isDone(); });
    if (!request.error().empty()) {
      Error(request.error());
      RestartCorerespondingFlags(IsOnlyWinnerAndLoser, isOnlyLocal);
      co_await wait::frame();
    } else {
      co_await FormatHighscoreEntry(request.text(), name);
      --outstanding;
      Log::Info("Finished Downloading Info for profile " + name);
    }
    if (outstanding == 0) {
      RestartCorerespondingFlags(IsOnlyWinnerAndLoser, isOnlyLocal);
      co_await wait::frame();
    }
    co_await wait::frame();
  }
  if (!names.empty()) Log::Info("Finished Downloading Info for all profiles");
}

Routine OnlineHighscoreManager::FormatHighscoreEntry(std::string TextStreamToParse, std::string name) {
  if (!TextStreamToParse.empty()) {
    // Every "|" splits, so a third piece is ignored, and a missing one leaves the profile as it is.
    std::vector<std::string_view> pieces;
    std::string_view rest = TextStreamToParse;
    for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
      pieces.push_back(rest.substr(0, bar));
    pieces.push_back(rest);
    std::optional<int> rank = pieces.size() >= 2 ? numfmt::ParseInt(pieces[0]) : std::nullopt;
    std::optional<float> score = pieces.size() >= 2 ? FiniteFloat(pieces[1]) : std::nullopt;
    if (rank && score) {
      // The server holds this score: a kept one no higher need not be sent.
      ScoreOutbox::Acknowledged(KeyFor(name), *score);
      PrefsManager::UpdatePlayerProfile(Highscore(name, *score, *rank));
    } else {
      Log::Error("The score server's rank answer for " + name + " is not RANK|SCORE; the profile is left as it was");
    }
  }
  co_await wait::frame();
}

Routine OnlineHighscoreManager::WaitForUpdatingWinnerAndLoser() {
  float timer = 0;
  while (OnlineHighscoreManager* live = Instance()) {
    if (live->FinishedUpdatingWinnerAndLoser) {
      live->FinishFlag = true;
      co_await wait::frame();
      co_return;
    }
    timer += Time::deltaTime();
    if (timer >= kWinnerAndLoserTimeout) {
      Log::Info("Timeout happened");
      co_return;
    }
    // Raised before the ranks have come: the win screen never waits for the network, and the
    // answers that arrive later still reach the profiles.
    live->FinishFlag = true;
    co_await wait::frame();
  }
}

// --- texts -------------------------------------------------------------------------------------

void OnlineHighscoreManager::FormatHighscores(const std::string& textStream) {
  const std::vector<std::string_view> pieces = SplitDroppingEmpty(textStream, "\n\t");
  std::vector<Highscore> list;
  list.reserve(pieces.size() / 2);
  int unreadable = 0;
  for (std::size_t k = 0; k < pieces.size() / 2; ++k) {
    std::string_view key = pieces[2 * k];
    std::optional<float> score = FiniteFloat(pieces[2 * k + 1]);
    if (!score || key.find('|') == std::string_view::npos) ++unreadable;
    list.emplace_back(NameOfKey(key), score.value_or(0.0f), static_cast<std::int32_t>(k));
  }
  if (unreadable > 0)
    Log::Error("The score server's top list has " + std::to_string(unreadable) +
               " unreadable entries (a key without \"|\" or a score that is not a number)");
  HighscoresList = std::move(list);
}

std::string OnlineHighscoreManager::Md5Sum(const std::string& strToEncrypt) { return Md5Hex(strToEncrypt); }

std::string OnlineHighscoreManager::ScoreText(double score) { return numfmt::General(score, 15); }

void OnlineHighscoreManager::Error(const std::string& ErrorContent) { Log::Error("Error: " + ErrorContent); }

}  // namespace snail
