// The self-refreshing top list.
#include "online/DisplayHighScores.h"

#include "audio/AudioManager.h"
#include "online/OnlineHighscoreManager.h"
#include "platform/core/Wait.h"
#include "platform/text/NumberFormat.h"

namespace snail {

// Fills a column of labels from the score client by polling. Start writes placeholders and
// launches RefreshHighScores, which asks for a download, waits, and then reads the client's flags
// to choose between showing the list, reporting the board offline and asking again. The client's
// FinishedDownloading flag is cleared at the start and after each list is used, so an old result
// is not taken for a new one.
void DisplayHighScores::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(MusicPlayer::MusicTrack::Opening);
  for (std::size_t i = 0; i < highscoreTexts.size(); ++i)
    SetRow(i, std::to_string(i + 1) + (i == 0 ? ". FETCHING..." : "."));
  if (OnlineHighscoreManager* client = OnlineHighscoreManager::Instance()) client->FinishedDownloading = false;
  StartCoroutine(RefreshHighScores());
}

void DisplayHighScores::SetRow(std::size_t row, std::string text) {
  if (TextLabel* label = highscoreTexts[row].get()) label->SetText(std::move(text));
}

void DisplayHighScores::ShowOffline() {
  for (std::size_t i = 0; i < highscoreTexts.size(); ++i) SetRow(i, i == 0 ? kOfflineText : i == 1 ? kOfflineHint : "");
}

void DisplayHighScores::OnHighScoresDownloaded(const std::vector<Highscore>* highScoreList) {
  shownList_ = true;
  for (std::size_t i = 0; i < highscoreTexts.size(); ++i) {
    std::string text = std::to_string(i + 1) + "- ";
    if (highScoreList && i < highScoreList->size()) {
      const Highscore& entry = (*highScoreList)[i];
      // A stored score of 12500 is formatted as 12.5 with two decimals.
      text += entry.username + " - " + numfmt::GroupedTwoDecimals(static_cast<double>(entry.score) / 1000.0);
    }
    SetRow(i, std::move(text));
  }
}

Routine DisplayHighScores::RefreshHighScores() {
  while (true) {
    // The client is looked up anew after every wait: the display may outlive it at the program's end.
    if (OnlineHighscoreManager* client = OnlineHighscoreManager::Instance()) {
      // Cleared before the request, so an earlier try's failure is not held against this one.
      client->TopListFailed = false;
      client->UpdateHighscore();
    }
    co_await wait::seconds(kRetrySeconds);
    OnlineHighscoreManager* client = OnlineHighscoreManager::Instance();
    if (client && !client->FinishedDownloading && client->TopListFailed) {
      // A list shown before stays: it is the last the board gave.
      if (!shownList_) ShowOffline();
      // One second has already passed above, so 9 more make up the 10.
      co_await wait::seconds(kOfflineRetrySeconds - kRetrySeconds);
      continue;
    }
    // Neither finished nor failed: ask again at once, as the second's wait is already over.
    if (!client || !client->FinishedDownloading) continue;
    client->FinishedDownloading = false;
    OnHighScoresDownloaded(client->HighscoresList ? &*client->HighscoresList : nullptr);
    // The next pass waits its own second before reading the flags, so shown lists are at least 6
    // seconds apart.
    co_await wait::seconds(kRefreshSeconds);
  }
}

}  // namespace snail
