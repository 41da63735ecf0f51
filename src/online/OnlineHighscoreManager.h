// The game's one client of the score server: uploads, the top list, the ranks of local profiles,
// and the completion flags the race and the screens wait on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Statics.h"
#include "platform/net/HttpRequest.h"
#include "profiles/Highscore.h"

namespace snail {

// A single instance that survives screen loads: the first one created registers itself as
// Instance(); a later one (a screen holding its own copy) destroys itself. Every request is one
// GET polled once per frame by the routine that started it; routines run on this object, so they
// go on across screen loads. Flags are plain fields that the routines raise and the callers clear.
class OnlineHighscoreManager final : public Behaviour<OnlineHighscoreManager> {
 public:
  static constexpr const char* kFallbackDeviceID = "MYcomputer";
  static constexpr int kTopListEntries = 6;

  // --- settings (from ScoreServerSettings when the object is created) ---
  // The 22-character upload secret; goes into the hash only, never into a URL or the log.
  std::string privateKey;
  std::string AddScoreURL;          // base address + "AddScore.php?"
  std::string TopScoresURL;         // base address + "TopScores.php"
  std::string RankURL;              // base address + "GetRank.php?"
  std::string DeleteEverythingURL;  // base address + "DeleteRecords.php"
  // The device's key prefix: every key sent is DeviceID + "|" + profile name.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline std::string DeviceID;

  // --- results and completion flags ---
  // The last top list downloaded; absent until one was.
  std::optional<std::vector<Highscore>> HighscoresList;
  // A top list arrived, or a batch of rank requests ended.
  bool FinishedDownloading = false;
  // The last top-list download that ended failed (no board reachable); the next one that
  // succeeds clears it.
  bool TopListFailed = false;
  // A score upload succeeded.
  bool FinishedUploading = false;
  // A batch over all local profiles ended.
  bool FinishedUpdatingLocal = false;
  // The batch over the last race's winner and loser ended.
  bool FinishedUpdatingWinnerAndLoser = false;
  // Raised by WaitForUpdatingWinnerAndLoser; the race opens the win screen once it is up.
  bool FinishFlag = false;

  // The live object; null before the first one was created and after it is gone.
  static OnlineHighscoreManager* Instance() { return instance.get(); }
  // No client registered and no device key, as in a fresh program (a new game in the same process).
  static void ResetStatics() {
    instance.reset();
    DeviceID.clear();
  }
  static inline const bool registered_ = Statics::Register("OnlineHighscoreManager", ResetStatics);

  // Singleton check, loading and saving the user file, the device identifier, the addresses.
  void Awake() override;
  void OnDestroy() override;

  // --- the four requests ---
  // Uploads a profile's score under the key DeviceID + "|" + username (on the live object; logged
  // and dropped when there is none).
  static void AddNewHighscore(const std::string& username, double score);
  // The upload routine; `name` is the full key. On success: FinishedUploading, the line
  // "Upload Successful for " + key, and a top-list download.
  Routine AddScore(std::string name, double score);
  // The top-list routine: on success raises FinishedDownloading and parses the answer.
  Routine DownloadHighScores(int NumberOfEntries);
  // Starts DownloadHighScores(6).
  void UpdateHighscore();
  // Starts DeleteAllRecords.
  void Delete();
  Routine DeleteAllRecords();

  // --- the rank bookkeeping ---
  // Clears FinishedUpdatingLocal, FinishedDownloading and FinishedUpdatingWinnerAndLoser.
  void RestartDownloadFlags();
  // Raises (despite the name) FinishedDownloading, and the two others when asked: the end of a batch.
  void RestartCorerespondingFlags(bool IsOnlyWinnerAndLoser, bool isOnlyLocal);
  // A batch over every profile's name, in list order; raises FinishedUpdatingLocal at its end.
  void UpdateLocalStats();
  // A batch over the loser's then the winner's name (profile 0 in place of the computer); raises
  // FinishedUpdatingWinnerAndLoser at its end.
  void UpdateLocalStatsForWinnerAndLoser();
  // The batch routine: one rank request per name, in order. Its end (the flags) is the first failed
  // request or the last answer applied.
  Routine GrabScoreAndRank(bool IsOnlyWinnerAndLoser, bool isOnlyLocal, std::vector<std::string> names);
  // Applies one rank answer "RANK|SCORE" to the local profile `name` (through PrefsManager, which
  // saves the user file); an empty or malformed answer changes nothing. Ends a frame later.
  Routine FormatHighscoreEntry(std::string TextStreamToParse, std::string name);
  // The race runs this on its own object: raises FinishFlag at its first step, and again each
  // frame until the winner and loser are updated; gives up with "Timeout happened" after 5000 s.
  static Routine WaitForUpdatingWinnerAndLoser();

  // --- texts ---
  // Parses a top-list answer (key, tab, score per line) into HighscoresList.
  void FormatHighscores(const std::string& textStream);
  // MD5 of the UTF-8 text as 32 lowercase hexadecimal digits.
  static std::string Md5Sum(const std::string& strToEncrypt);
  // The score as sent and hashed: general form, at most 15 significant digits ("1500", "0").
  static std::string ScoreText(double score);
  // Logs "Error: " + ErrorContent as an error line.
  static void Error(const std::string& ErrorContent);

  // --- scores kept until the server acknowledges them (ScoreOutbox) ---
  // The first retry of a failed upload comes this long after it (real seconds); each failed retry
  // doubles the wait, up to the longest.
  static constexpr double kFirstRetrySeconds = 5;
  static constexpr double kLongestRetrySeconds = 300;
  // Sends the kept scores: at once when the object is created (the next start), then after each
  // wait, and as soon as the network is back; runs as long as the object.
  Routine SendKeptScores();

 private:
  // A GET of `url`; fails at once with a clear text when no server address is set.
  net::HttpRequest Get(std::string url) const;
  static std::string KeyFor(const std::string& profileName) { return DeviceID + "|" + profileName; }

  // The upload of one score under its full key.
  net::HttpRequest Upload(const std::string& key, double score) const;
  // A score that did not reach the server is kept, and retried after the first wait.
  void KeepForLater(const std::string& key, double score);
  // Whether the server answered the upload and refused it for good (a 4xx other than a time-out
  // or a rate limit): sending it again would be refused again, so it is not kept. Logs why.
  static bool RefusedForGood(const net::HttpRequest& upload, const std::string& key);

  // Where the settings pointed when the object was created; empty: offline.
  std::string baseAddress_;
  // Kept scores wait to be sent; how long the next try waits and how long has passed.
  bool keptPending_ = false;
  double retryWait_ = 0;
  double retryWaited_ = 0;

  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline Ref<OnlineHighscoreManager> instance;
};

}  // namespace snail
