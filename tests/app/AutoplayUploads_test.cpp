// A whole session of real races, worked by the computer as a person through the menus, uploads
// every win to the score server the game starts, and none trips the server's upload limits.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/LocalScoreServer.h"
#include "devtools/AutoplayDemo.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

TEST(AutoplayUploads, ASessionOfRealRacesTripsNoUploadLimit) {
  TempDir data;
  CommandLine cl;
  cl.headless = true;
  cl.dataDir = data.path();
  cl.autoplay = true;
  cl.menus = true;
  cl.races = 8;
  cl.localScoreServer = true;
  testing::internal::CaptureStdout();
  const int code = RunGame(cl);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << printed;

  std::ifstream in(data.path() / LocalScoreServer::kDirectoryName / LocalScoreServer::kLogFileName);
  std::stringstream log;
  log << in.rdbuf();
  const std::string text = log.str();
  // The log's summaries count the answers by kind and status: "…; AddScore 200 4; …".
  const std::regex stored(R"(AddScore 200 (\d+))");
  int uploads = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), stored); it != std::sregex_iterator(); ++it)
    uploads += std::stoi((*it)[1]);
  EXPECT_GE(uploads, 2) << text;
  EXPECT_EQ(text.find("refused an upload"), std::string::npos) << text;
  EXPECT_FALSE(std::regex_search(text, std::regex(R"(AddScore [^;]*\b403 )"))) << text;

  // The game's own server does not hold a headless run to a person's pace; a shared one allows
  // four raises a minute. From one upload to the next takes more than a quarter of a minute of
  // play (the race, then the end sequence before the win screen), so a person winning every race
  // never reaches that.
  const std::regex race(R"(^race=\d+ winner=\d seconds=([0-9.]+))", std::regex::multiline);
  int races = 0;
  for (auto it = std::sregex_iterator(printed.begin(), printed.end(), race); it != std::sregex_iterator(); ++it) {
    ++races;
    EXPECT_GT(std::stod((*it)[1]) + AutoplayDemo::kSettleSeconds, 60.0 / 4) << it->str();
  }
  EXPECT_EQ(races, 8) << printed;
}

}  // namespace
}  // namespace snail::test
