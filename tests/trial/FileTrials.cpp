// The trials of the files in the data directory.
#include "trial/FileTrials.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Utf8.h"
#include "profiles/PrefsManager.h"
#include "profiles/UserFile.h"
#include "profiles/UserFileFormat.h"
#include "profiles/UserFileWriter.h"

namespace snail::trial {
namespace {

namespace fs = std::filesystem;

// Puts the profile and settings files through damage, kills and rival writers, and counts what
// goes wrong. Each trial clears a folder of its own under the caller's and returns rows with
// failures, losses and, if there were any, a problem text. The damage trials run in this process
// on the global profile list and leave it empty; the others fork children that save through the
// game's own code, then read the files once those children have ended.
void Fresh(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
}

ProfileList FiveProfiles() {
  ProfileList list;
  // The second name holds a two-byte UTF-8 letter, so damage can also split a character.
  const char* names[] = {"ANNA", "Zo\xc3\xab", "SNAIL2", "BO", "CAI"};
  for (int i = 0; i < 5; ++i) list.Add(Profile(names[i], i, i, static_cast<float>(i) * 1234.5f, i * 3));
  return list;
}

void PutInt32(std::string& bytes, std::size_t at, std::uint32_t value) {
  // Writes the lowest byte first, so 0x7FFFFFFF becomes FF FF FF 7F. Bytes past the end are
  // dropped, which keeps the length unchanged.
  for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::vector<std::string> DamagedVersions(const std::string& good) {
  // The junk case must stay last, since SweepDamagedFiles tries the last one whatever its stride.
  // A 100-byte file would give 100 cuts, 800 flips, 291 extremes, 96 string lengths, 300 smashed
  // runs and the junk: 1588 cases.
  std::vector<std::string> cases;
  // Runs from the empty file to one byte short; the undamaged file is not a case.
  for (std::size_t length = 0; length < good.size(); ++length) cases.push_back(good.substr(0, length));
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string flipped = good;
    // Bit 19, for example, is in byte 2 with the mask 1 << 3. XOR changes exactly one bit, so no
    // case equals the good file.
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    cases.push_back(flipped);
  }
  // Goes through every offset, not just multiples of four, because strings of varying length can
  // put a number anywhere. As signed values the extremes are the smallest, the largest and -1.
  for (std::size_t at = 0; at + 4 <= good.size(); ++at)
    for (std::uint32_t extreme : {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
      std::string changed = good;
      PutInt32(changed, at, extreme);
      cases.push_back(changed);
    }
  // A string length of 2^31 in the 7-bit encoding, wherever a length might stand.
  for (std::size_t at = 0; at + 5 <= good.size(); ++at) {
    std::string changed = good;
    // Each 0x80 carries seven zero bits and the flag to go on, so the final 8 is shifted by 28: 8
    // << 28 is 2^31, one more than a signed 32-bit number holds.
    changed.replace(at, 5, "\x80\x80\x80\x80\x08");
    cases.push_back(changed);
  }
  // A fixed seed repeats the same cases on the next run, so a failure can be found again.
  std::mt19937 random(2026);
  for (int i = 0; i < 300; ++i) {
    std::string smashed = good;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(random);
    const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 32)(random);
    // A run that starts 3 bytes before the end changes 3 bytes, whatever length was drawn.
    for (std::size_t k = at; k < std::min(good.size(), at + length); ++k)
      smashed[k] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    cases.push_back(smashed);
  }
  std::string junk(1 << 20, '\0');
  for (char& c : junk) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
  cases.push_back(junk);
  return cases;
}

// What the game may hold after any load.
bool Sound(const ProfileList& list) {
  for (const auto& profile : list) {
    // Changed bits in a float can make it infinite or not a number.
    if (!std::isfinite(profile->PlayerScore)) return false;
    if (profile->SnailColorIndexNumber < 0 || profile->SnailColorIndexNumber >= userfile::kColorCount) return false;
    // A profile without a name passes; a name that is there must be valid UTF-8.
    if (profile->PlayerProfileName && !utf8::IsValid(*profile->PlayerProfileName)) return false;
  }
  return true;
}

}  // namespace

// Loads one damaged file after another over a known list, then works out from the list and the
// folder what the load did. The stride thins the cases (with 7: cases 0, 7, 14 and so on, plus the
// last) and must be at least 1, as it is a divisor.
TrialRow SweepDamagedFiles(const fs::path& work, int stride) {
  const fs::path dir = work / "damaged";
  Fresh(dir);
  const std::string good = UserFileWriter::Write(FiveProfiles());
  const std::vector<std::string> cases = DamagedVersions(good);
  TrialRow row;
  row.trial = "damaged user files";
  int tried = 0, refused = 0, repaired = 0;
  Engine engine(EngineOptions{.dataDir = dir, .echoLog = false});
  const fs::path file = PrefsManager::UserFilePath();
  // Stands in memory before each load: if the same records are there afterwards, the load is
  // counted as refused.
  ProfileList inMemory;
  inMemory.Add(Profile("INMEMORY", 1, 0));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The junk case, last, is always tried.
    if (static_cast<int>(i % static_cast<std::size_t>(stride)) != 0 && i + 1 != cases.size()) continue;
    ++tried;
    // Empties the folder so that the .bad file of the case before can't be counted for this one.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    if (!Files::WriteAtomically(file, cases[i])) {
      row.problem = "cannot write the trial's files";
      break;
    }
    PrefsManager::playerProfileList = inMemory;
    PrefsManager::LoadUserData();
    const bool replaced = !PrefsManager::playerProfileList.SameRecords(inMemory);
    if (!Sound(PrefsManager::playerProfileList)) ++row.failures;
    const fs::path bad = file.string() + ".bad";
    // Compares every byte, so an incomplete copy does not count as kept.
    const bool keptAside = Files::ReadAll(bad) == cases[i];
    // A refused file must have its copy in .bad, and so must a repaired one. If the list was
    // replaced and there is no .bad, the file itself must still hold the bytes it was given.
    if (!replaced) {
      ++refused;
      if (!keptAside) ++row.lost;
    } else if (Files::Exists(bad)) {
      ++repaired;
      if (!keptAside) ++row.lost;
    } else if (Files::ReadAll(file) != cases[i]) {
      ++row.lost;
    }
  }
  // The list is static and would otherwise carry the last case into whatever runs next.
  PrefsManager::playerProfileList = ProfileList();
  row.tried = std::to_string(tried) + " files of a " + std::to_string(good.size()) + "-byte file";
  row.note = std::to_string(refused) + " refused and kept aside, " + std::to_string(repaired) + " repaired";
  // A write problem noted in the loop is kept, not replaced by this general one.
  if (row.problem.empty() && (row.failures > 0 || row.lost > 0)) row.problem = "unsound reads or lost files";
  return row;
}

// Flips each bit in turn, loads, saves, and counts the profiles left on disk. Missing ones are a
// loss only without a .bad copy: 3 of 5 left adds 2 to lost, or nothing if the flipped file was
// kept aside.
TrialRow BitFlipsLosingProfiles(const fs::path& work) {
  const fs::path dir = work / "flips";
  Fresh(dir);
  const ProfileList five = FiveProfiles();
  const std::string good = UserFileWriter::Write(five);
  TrialRow row;
  row.trial = "single-bit flips: profiles lost";
  int keptAside = 0, rebuilt = 0;
  Engine engine(EngineOptions{.dataDir = dir, .echoLog = false});
  const fs::path file = PrefsManager::UserFilePath();
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    std::string flipped = good;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    if (!Files::WriteAtomically(file, flipped)) {
      row.problem = "cannot write the trial's files";
      break;
    }
    // Starts empty, so the save below has only what the load recovered to write from memory.
    PrefsManager::playerProfileList = ProfileList();
    PrefsManager::LoadUserData();
    // This save may write over the damaged file, so the copy has to be made by then.
    PrefsManager::SaveUserData();
    const auto saved = UserFile::Read(file);
    // Compares counts, not names: a profile whose name was changed by the flip is still there. The
    // floor of 0 covers a list that comes back longer.
    const int missing = std::max(0, five.Count() - saved.list.Count());
    const bool aside = Files::ReadAll(file.string() + ".bad") == flipped;
    if (aside) ++keptAside;
    if (aside && missing == 0) ++rebuilt;
    // Whatever the flip did, the file must read normally after a save.
    if (saved.status != UserFile::ReadResult::Status::Read) ++row.failures;
    if (!aside) row.lost += missing;
  }
  PrefsManager::playerProfileList = ProfileList();
  row.tried = std::to_string(good.size() * 8) + " flips of a " + std::to_string(good.size()) + "-byte file";
  row.note = std::to_string(keptAside) + " kept as .bad (" + std::to_string(rebuilt) +
             " of them with every profile recovered)";
  if (row.problem.empty() && (row.failures > 0 || row.lost > 0)) row.problem = "profiles lost without a .bad copy";
  return row;
}

namespace {

// A copy of the game that adds profiles and bumps a setting until it is killed, reporting each
// finished save on `report`: "P name" once the profile is saved, "S value" once the setting is.
[[noreturn]] void SaveForever(const fs::path& dir, int round, int report) {
  {
    Engine engine(EngineOptions{.seed = static_cast<std::uint32_t>(round + 1), .dataDir = dir, .echoLog = false});
    for (int i = 0;; ++i) {
      // Round and index make the name unique, as in "K3x17", and it has no spaces, so the parent
      // can split the report into words.
      const std::string name = "K" + std::to_string(round) + "x" + std::to_string(i);
      PrefsManager::NewPlayerProfile(name, SnailColorType::Teal);
      // Sent only after the save has returned, so a reported name must be on disk. dprintf writes
      // straight to the pipe, with no stdio buffer for the kill to wipe out.
      dprintf(report, "P %s\n", name.c_str());
      // Grows within a round and from round to round (round 2, step 5 gives 200005), which the
      // parent's "less than" test relies on as long as a round makes fewer than 100000 steps.
      const int value = round * 100000 + i;
      Settings::SetInt("trial_counter", value);
      // The setting is reported after this tick, since it is expected on disk only once its frame
      // has ended.
      engine.Tick(1.0f / 60);
      dprintf(report, "S %d\n", value);
    }
  }
}

// Returns at the end of the stream, which comes only when no write end is open: the parent closes
// its own after the fork, and the child's goes with the child.
std::string ReadAllFrom(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

// A temporary file left in the folder is taken as the sign of a write that was cut short.
int Temporaries(const fs::path& dir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
  return count;
}

}  // namespace

// Each round forks a saving child, kills it after a random 2 to 40 ms and compares its reports
// with the files. The folder and the set of reported names carry over between rounds, so a later
// kill must not lose earlier profiles either.
std::vector<TrialRow> KillDuringSaves(const fs::path& work, int rounds) {
  const fs::path dir = work / "kills";
  TrialRow row, settingsRow;
  row.trial = "kill -9 during saves";
  settingsRow.trial = "settings changed, then a kill";
  std::mt19937 random(99);
  std::set<std::string> saved;
  int lastSetting = -1, midWrite = 0, settingsTried = 0;
  for (int round = 0; round < rounds; ++round) {
    // A long file makes every save slower; start afresh now and then.
    if (round % 50 == 0) {
      // The folder, the names and the last setting are reset together; names kept past the
      // clearing would all count as lost.
      Fresh(dir);
      saved.clear();
      lastSetting = -1;
    }
    const int temporariesBefore = Temporaries(dir);
    int fds[2];
    if (::pipe(fds) != 0) {
      row.problem = "no pipe";
      return {row};
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      // Does not return, so the child can't run on into the parent's part of the loop.
      SaveForever(dir, round, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(2000, 40000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Read after the child has been reaped, so the reports are complete up to its death.
    std::istringstream lines(ReadAllFrom(fds[0]));
    ::close(fds[0]);
    for (std::string kind, value; lines >> kind >> value;) {
      if (kind == "P") saved.insert(value);
      if (kind == "S") lastSetting = std::stoi(value);
    }
    // Leftovers of earlier kills may still be there, so only a rise counts: from 2 to 3 is one
    // more interrupted write.
    if (Temporaries(dir) > temporariesBefore) ++midWrite;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) ++row.failures;  // it died of something else

    auto read = UserFile::Read(UserFile::PathIn(dir));
    std::set<std::string> onDisk;
    for (const auto& profile : read.list) onDisk.insert(profile->Name());
    // Only Bad is a failure, since a kill before the first save can leave no file to read.
    if (read.status == UserFile::ReadResult::Status::Bad) ++row.failures;
    // Checked one way only: a profile on disk without a report is fine, as the kill may land
    // between the save and its report.
    for (const std::string& name : saved)
      if (!onDisk.contains(name)) ++row.lost;
    // -1 means that no setting has been reported since the folder was cleared, so there is nothing
    // to compare.
    if (lastSetting >= 0) {
      ++settingsTried;
      // A higher value is accepted, because the kill may come after the write but before the
      // report: 300005 on disk passes when 300004 was the last one heard of.
      if (SettingsStore(dir / SettingsStore::kFileName).GetInt("trial_counter") < lastSetting) ++settingsRow.lost;
    }
  }
  row.tried = std::to_string(rounds) + " kills";
  row.note = std::to_string(midWrite) + " landed during a write";
  if (row.failures > 0 || row.lost > 0) row.problem = "damaged files or lost saves";
  settingsRow.tried = std::to_string(settingsTried) + " kills after a setting's frame ended";
  if (settingsRow.lost > 0) settingsRow.problem = "a setting set before the kill was lost";
  return {row, settingsRow};
}

namespace {

// Runs `copy(0)` and `copy(1)` in two processes at once, each ending with the number it returns;
// those numbers, or -1 for a process that did not exit.
std::vector<int> TwoProcesses(const std::function<int(int)>& copy) {
  std::vector<pid_t> children;
  for (int which = 0; which < 2; ++which) {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio buffers the child has copied from the parent. The
    // cap is needed because an exit status keeps 8 bits: 256 errors would read as 0.
    if (child == 0) ::_exit(std::min(copy(which), 100));
    children.push_back(child);
  }
  std::vector<int> codes;
  // Waits only after both have been started, so that they run side by side.
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return codes;
}

}  // namespace

// Two processes add 10 profiles each to one folder and each counts up a setting of its own.
// Afterwards the 20 names must be there, and both settings must stand at 10.
TrialRow TwoWriters(const fs::path& work, int rounds) {
  constexpr int kEach = 10;
  const fs::path dir = work / "writers";
  TrialRow row;
  row.trial = "two processes saving at once";
  int saveFailures = 0;
  for (int round = 0; round < rounds; ++round) {
    Fresh(dir);
    const std::vector<int> codes = TwoProcesses([&](int writer) {
      int errors = 0;
      {
        // Ended before the count is taken: its last settings are written as it goes.
        Engine engine(EngineOptions{.seed = static_cast<std::uint32_t>(writer + 7), .dataDir = dir, .echoLog = false});
        // Errors logged in the child become its exit code, which is how the parent learns of them.
        engine.log().AddSink([&errors](const LogLine& line) {
          if (line.level == LogLevel::Error) ++errors;
        });
        for (int i = 0; i < kEach; ++i) {
          PrefsManager::NewPlayerProfile(
              "R" + std::to_string(round) + "W" + std::to_string(writer) + "N" + std::to_string(i),
              SnailColorType::Teal);
          // Each process has its own key, so a wrong value at the end shows that one writer's
          // change did not survive the other's.
          Settings::SetInt("writer" + std::to_string(writer), i + 1);
          engine.Tick(1.0f / 60);
        }
      }
      return errors;
    });
    for (int code : codes) {
      // A negative code is a process that did not exit normally; otherwise the code is its number
      // of logged errors.
      if (code < 0)
        ++row.failures;
      else
        saveFailures += code;
    }
    auto read = UserFile::Read(UserFile::PathIn(dir));
    std::set<std::string> names;
    for (std::int32_t i = 0; i < read.list.Count(); ++i) {
      names.insert(read.list.At(i)->Name());
      // The IDs must run 0, 1, 2 and so on across both writers, so two profiles given the same ID
      // show up here.
      if (read.list.At(i)->PlayerID != i) ++row.failures;
    }
    for (int writer = 0; writer < 2; ++writer)
      for (int i = 0; i < kEach; ++i)
        if (!names.contains("R" + std::to_string(round) + "W" + std::to_string(writer) + "N" + std::to_string(i)))
          ++row.lost;
    SettingsStore settings(dir / SettingsStore::kFileName);
    for (int writer = 0; writer < 2; ++writer)
      if (settings.GetInt("writer" + std::to_string(writer)) != kEach) ++row.lost;
  }
  row.failures += saveFailures;
  row.tried = std::to_string(rounds) + " rounds of 2 x " + std::to_string(kEach) + " profiles and settings";
  if (row.failures > 0 || row.lost > 0) row.problem = "failed saves or lost profiles";
  return row;
}

// Two processes ask for the same names at the same time, and the stored names must still all
// differ. A round asks for 12 profiles, 6 of them as "ANNA" and 6 with an empty name.
TrialRow TwoCopiesMakingProfiles(const fs::path& work, int rounds) {
  constexpr int kEach = 6;
  const fs::path dir = work / "naming";
  TrialRow row;
  row.trial = "two copies making profiles";
  int duplicates = 0;
  for (int round = 0; round < rounds; ++round) {
    Fresh(dir);
    const std::vector<int> codes = TwoProcesses([&](int) {
      // Both copies get the same seed, so that random draws, if a name needs them, would match and
      // make a clash more likely.
      Engine engine(EngineOptions{.seed = 1, .dataDir = dir, .echoLog = false});
      for (int i = 0; i < kEach; ++i) {
        PrefsManager::NewPlayerProfile(i % 2 == 0 ? "ANNA" : "", SnailColorType::Teal);
        engine.Tick(1.0f / 60);
      }
      return 0;
    });
    // The children return 0, so any other code, including -1, means that one ended badly.
    row.failures += static_cast<int>(std::count_if(codes.begin(), codes.end(), [](int code) { return code != 0; }));
    auto read = UserFile::Read(UserFile::PathIn(dir));
    // Every repeat after the first counts: one name stored three times adds 2.
    std::set<std::string> names;
    for (const auto& profile : read.list)
      if (!names.insert(profile->Name()).second) ++duplicates;
    // With 11 profiles on disk instead of 12, one is lost; the floor keeps a longer list from
    // cancelling losses of other rounds.
    row.lost += std::max(0, 2 * kEach - read.list.Count());
  }
  row.failures += duplicates;
  row.tried = std::to_string(rounds) + " rounds of 2 x " + std::to_string(kEach) + " profiles, one seed";
  row.note = std::to_string(duplicates) + " names made twice";
  if (row.failures > 0 || row.lost > 0) row.problem = "profiles of one name, or lost";
  return row;
}

}  // namespace snail::trial
