// The top six of the score server's table as a column of text labels that refreshes itself.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/TextLabel.h"
#include "profiles/Highscore.h"

namespace snail {

class DisplayHighScores final : public Behaviour<DisplayHighScores> {
 public:
  // Seconds between download attempts while none has finished, and between refreshes after one did.
  static constexpr float kRetrySeconds = 1;
  static constexpr float kRefreshSeconds = 5;
  // After a failed download, the seconds before the next try: the board is down or out of reach.
  static constexpr float kOfflineRetrySeconds = 10;
  // The first two rows while no list has come and the board could not be reached.
  static constexpr const char* kOfflineText = "BOARD OFFLINE";
  static constexpr const char* kOfflineHint = "TRYING AGAIN SOON";

  // Set in the layout; label 0 is the top row, and there are as many rows as labels.
  std::vector<Ref<TextLabel>> highscoreTexts;

  // Shows the rows' numbers with "FETCHING..." on the first and starts RefreshHighScores.
  void Start() override;

  // Row i becomes "i+1- NAME - SCORE" (score / 1000, two decimals, grouped) or "i+1- " past the
  // list's end. Null counts as an empty list.
  void OnHighScoresDownloaded(const std::vector<Highscore>* highScoreList);
  // For as long as the display lives: a download every second until one finishes, then the rows,
  // then five seconds' rest. After a failed download (and before any list came) the rows say the
  // board is offline, and the next try waits ten seconds. The downloads run on the score server
  // client, so they outlive it.
  Routine RefreshHighScores();

 private:
  void SetRow(std::size_t row, std::string text);
  void ShowOffline();
  bool shownList_ = false;
};

}  // namespace snail
