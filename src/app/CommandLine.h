// The snailrace command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace snail {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;     // --version: print the game's version and quit
  std::int64_t frames = 0;  // 0: until the game quits
  std::uint32_t seed = 1;
  bool seedGiven = false;
  std::filesystem::path dataDir;
  // The splash screen (0); --screen 5 starts a race straight away.
  int screen = 0;
  int players = 1;  // people racing when the game starts on the race screen
  // The window (desktop build).
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool devHost = false;              // --dev: the development host (mouse handlers, cheat keys)
  std::filesystem::path screenshot;  // render --frames frames on a fixed clock, save the last as PNG
  // --autoplay: the computer plays both lanes of --races races, at --difficulty (1 to 10; 0: the
  // person's pace of the demo).
  bool autoplay = false;
  bool menus = false;  // --menus: the computer works the menus too, from the start screen
  int races = 1;
  float difficulty = 0;
  // Start the local score server also under --headless or --screenshot (a window always does,
  // when no score server is configured).
  bool localScoreServer = false;
  // --replay: play this input script (README, "Replays"); --record: write the session's input as one.
  std::filesystem::path replay;
  std::filesystem::path record;
  bool verbose = false;  // --verbose: the per-frame debug lines of the log too
  // Ads: --ads house|none, --ad-game-id ID, --ad-test-mode on|off override the data directory's
  // ads.json; --show-ad puts a house ad over the first screen at once (to look at it).
  std::optional<std::string> ads;
  std::optional<std::string> adGameId;
  std::optional<bool> adTestMode;
  bool showAd = false;
  // --host-room, --join-room CODE: race a friend's game through the room relay of --room-server
  // (default: the game's score server).
  bool hostRoom = false;
  std::string joinRoom;
  std::string roomServer;
};

// The usage text printed by --help and after a bad option.
std::string Usage();
// The README's table of the options, from the same rows as Usage and the parser.
std::string OptionsMarkdown();
// "snailrace VERSION", printed by --version.
std::string VersionLine();

// Parses the arguments after the program name. On a bad option or value, `error` says what is wrong
// in one line and the result is empty.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// $XDG_DATA_HOME/snailrace, else ~/.local/share/snailrace, else ./snailrace-data.
std::filesystem::path DefaultDataDir();

}  // namespace snail
