// snail-save: prints, checks and extends a user file (savedUsers.gd) for players and support.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/DataDirectoryLock.h"
#include "platform/text/NumberFormat.h"
#include "profiles/UserFile.h"

namespace {

using snail::Profile;
using snail::ProfileList;
using snail::UserFile;

// Main takes the command word off the arguments, checks how many are left and passes them to Dump,
// Check or Add, whose result becomes the exit code: 0 for success, 1 for a file that could not be
// read or saved, 2 for a wrong command line. All three load the file through ReadList, which
// prints the reason for a failure itself. Only Add changes the file, and it checks its arguments
// before it takes the lock.
constexpr int kOk = 0;
constexpr int kBadFile = 1;
constexpr int kUsage = 2;

// One command of the tool: its words, the arguments it takes, what it does (for --help and the
// README's list, from the same row) and how it runs.
struct Command {
  const char* name;
  const char* arguments;
  const char* help;
  std::size_t minArguments;
  std::size_t maxArguments;
  int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

// The commands, one a line, as --help prints them and the README lists them.
std::string CommandList() {
  std::string list;
  for (const Command& c : Commands()) {
    std::string line = std::string("snail-save ") + c.name + (*c.arguments ? " " : "") + c.arguments;
    line.resize(std::max<std::size_t>(line.size() + 2, 48), ' ');
    list += line + "# " + c.help + "\n";
  }
  return list;
}

std::string UsageText() {
  return "usage:\n" + CommandList() + "COLOUR is the snail colour index 0 to 7; SCORE defaults to 0, RANK to 0.\n";
}

int Usage(const char* problem = nullptr) {
  if (problem) std::fprintf(stderr, "snail-save: %s\n", problem);
  std::fputs(UsageText().c_str(), stderr);
  return kUsage;
}

// Reads the file or says on one line why it cannot be read.
bool ReadList(const std::string& file, ProfileList& list, bool missingIsEmpty) {
  auto result = UserFile::Read(file);
  switch (result.status) {
    case UserFile::ReadResult::Status::Read:
      list = std::move(result.list);
      return true;
    case UserFile::ReadResult::Status::Missing:
      // The list stays as the caller passed it, empty in Add, so adding to a file that does not
      // exist yet starts a new one.
      if (missingIsEmpty) return true;
      std::fprintf(stderr, "snail-save: %s: no such file\n", file.c_str());
      return false;
    case UserFile::ReadResult::Status::Bad:
      break;
  }
  std::fprintf(stderr, "snail-save: %s is not a readable user file: %s\n", file.c_str(), result.error.c_str());
  return false;
}

int Dump(const std::vector<std::string>& args) {
  const std::string& file = args[0];
  ProfileList list;
  if (!ReadList(file, list, false)) return kBadFile;
  for (const auto& p : list) {
    std::printf("%d\t%s\t%d\t%s\t%d\n", p->PlayerID, p->PlayerProfileName ? p->PlayerProfileName->c_str() : "-",
                p->SnailColorIndexNumber, snail::numfmt::Shortest(p->PlayerScore).c_str(), p->GlobalRank);
  }
  return kOk;
}

int Check(const std::vector<std::string>& args) {
  const std::string& file = args[0];
  ProfileList list;
  if (!ReadList(file, list, false)) return kBadFile;
  std::printf("%s: readable, %d profiles\n", file.c_str(), list.Count());
  return kOk;
}

// Expects FILE NAME COLOUR [SCORE [RANK]] without the command word; main lets only 3 to 5
// arguments through, so the first three can be indexed unchecked.
int Add(const std::vector<std::string>& args) {
  const std::string& file = args[0];
  const std::string& name = args[1];
  if (name.empty()) return Usage("NAME must not be empty");
  auto colour = snail::numfmt::ParseInt(args[2]);
  if (!colour || *colour < 0 || *colour > 7) return Usage("COLOUR must be a whole number from 0 to 7");
  float score = 0;
  if (args.size() > 3) {
    auto parsed = snail::numfmt::ParseFloat(args[3]);
    // Infinity and NaN are refused here because reading the file back would turn such a score into
    // 0.
    if (!parsed || !std::isfinite(*parsed)) return Usage("SCORE must be a number");
    score = *parsed;
  }
  int rank = 0;
  if (args.size() > 4) {
    auto parsed = snail::numfmt::ParseInt(args[4]);
    if (!parsed) return Usage("RANK must be a whole number");
    rank = *parsed;
  }
  // A game running on the same data directory waits while the profile is added, and the other way round.
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  // A bare file name has an empty parent path, which stands for the current directory. The lock is
  // taken before the read and held until return; otherwise a save by the game between read and
  // save would be overwritten.
  snail::DataDirectoryLock lock(parent.empty() ? std::filesystem::path(".") : parent);
  ProfileList list;
  if (!ReadList(file, list, true)) return kBadFile;
  // As the game does: the new profile's number is its position, at the end of the list.
  list.Add(Profile(name, *colour, list.Count(), score, rank));
  if (!UserFile::Save(file, list)) return kBadFile;
  // Count() already includes the new profile: added to a list of two, it has number 2 and Count()
  // is 3.
  std::printf("added %s as profile %d\n", name.c_str(), list.Count() - 1);
  return kOk;
}

int Help(const std::vector<std::string>&) {
  std::fputs(UsageText().c_str(), stdout);
  return kOk;
}

int Version(const std::vector<std::string>&) {
  std::printf("snail-save %s\n", SNAIL_VERSION);
  return kOk;
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"dump", "FILE", "one line per profile: id, name (- if absent), colour, score, rank", 1, 1, Dump},
      {"add", "FILE NAME COLOUR [SCORE [RANK]]", "append a profile (COLOUR 0–7); creates FILE if missing", 3, 5, Add},
      {"check", "FILE", "exit 0 if readable, 1 if not", 1, 1, Check},
      {"--version", "", "print the tool's version", 0, 0, Version},
      {"--help", "", "print this list", 0, 0, Help},
  };
  return commands;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string command = args[0];
  if (command == "-h") command = "--help";
  args.erase(args.begin());
  for (const Command& c : Commands())
    if (command == c.name && args.size() >= c.minArguments && args.size() <= c.maxArguments) return c.run(args);
  return Usage(
      ("cannot understand the command \"" + command + "\" with " + std::to_string(args.size()) + " arguments").c_str());
}
