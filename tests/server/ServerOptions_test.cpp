// The server's command line and where its files go by default.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "ServerOptions.h"

namespace snail::server {
namespace {

// Feeds argument lists to the command line parser through Parse, which lets a test write them in
// braces, and checks what comes back. A result carries options when the input was good and an
// error text when it was not, so the tests look at the fields, at the exact message or at the
// missing options. Further tests hold the README and the help text against what the option table
// writes, and run ResolvePaths, which fills in file paths that were not given. That last step
// reads the process environment, so its test changes a variable and puts it back.
ParsedOptions Parse(std::vector<std::string_view> args) { return ParseServerOptions(args); }

TEST(ServerOptions, ReadsEveryOption) {
  // --create-secret takes no value: the --threads right after it is still read as an option, with
  // 4 as its number.
  ParsedOptions parsed = Parse({"--port", "9000", "--bind", "0.0.0.0", "--db", "/x/s.db", "--secret-file", "/x/secret",
                                "--admin-token-file", "/x/token", "--create-secret", "--threads", "4"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const ServerOptions& o = *parsed.options;
  EXPECT_EQ(o.port, 9000);
  EXPECT_EQ(o.bind, "0.0.0.0");
  EXPECT_EQ(o.db, "/x/s.db");
  EXPECT_EQ(o.secretFile, "/x/secret");
  EXPECT_EQ(o.adminTokenFile, "/x/token");
  EXPECT_TRUE(o.createSecret);
  EXPECT_EQ(o.threads, 4);

  ServerOptions defaults = *Parse({}).options;
  EXPECT_EQ(defaults.bind, "127.0.0.1");
  EXPECT_EQ(defaults.port, 8080);
  EXPECT_TRUE(defaults.adminTokenFile.empty());
}

TEST(ServerOptions, ReadsTheRedisLoadingWaitAndTheAccessLog) {
  // The wait is counted in seconds: 5 becomes std::chrono::seconds(5), and the upper bound of
  // 86400 is one day.
  ServerOptions o = *Parse({"--redis-loading-wait", "5", "--access-log", "/x/access.log"}).options;
  EXPECT_EQ(o.redisLoadingWait, std::chrono::seconds(5));
  EXPECT_EQ(o.accessLog, "/x/access.log");
  ServerOptions defaults = *Parse({}).options;
  EXPECT_EQ(defaults.redisLoadingWait, std::chrono::seconds(60));
  EXPECT_TRUE(defaults.accessLog.empty());
  EXPECT_EQ(Parse({"--redis-loading-wait", "-1"}).error, "--redis-loading-wait needs a whole number from 0 to 86400");
}

TEST(ServerOptions, ReadStoresAreAListOfRedisReplicasOfARedisStore) {
  // The option may be repeated, and one value may hold several addresses split at commas: two from
  // the first and one from the second make three, in the order given.
  ServerOptions o = *Parse({"--store", "unix:/p.sock", "--read-store", "redis://a:7001,unix:/r.sock?db=2",
                            "--read-store", "redis://b:7002/1"})
                         .options;
  ASSERT_EQ(o.readStores.size(), 3u);
  EXPECT_EQ(o.readStores[0].Text(), "redis://a:7001/0");
  EXPECT_EQ(o.readStores[1].Text(), "unix:/r.sock?db=2");
  EXPECT_EQ(o.readStores[2].Text(), "redis://b:7002/1");
  // Replicas need a store to copy: without a Redis --store the list is refused, although its
  // address is well formed.
  EXPECT_EQ(Parse({"--read-store", "redis://a:7001"}).error,
            "--read-store needs a Redis --store, whose replicas they are");
  EXPECT_EQ(Parse({"--store", "unix:/p.sock", "--read-store", "embedded"}).error,
            "--read-store names Redis replicas, not the embedded store");
}

TEST(ServerOptions, ReadsTheOperatorsOptions) {
  ParsedOptions parsed = Parse({"--trusted-proxy", "127.0.0.1", "--trusted-proxy", "::ffff:10.0.0.5", "--admin-bind",
                                "[::1]:9090", "--version"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const ServerOptions& o = *parsed.options;
  // The extra parentheses are needed: the preprocessor would split the macro's arguments at the
  // comma inside the braces.
  EXPECT_EQ(o.trustedProxies, (TrustedProxies{"127.0.0.1", "10.0.0.5"}));
  // The brackets keep the address's own colons apart from the one before the port, and are dropped
  // from the stored address.
  EXPECT_EQ(o.adminBind, "::1");
  EXPECT_EQ(o.adminPort, 9090);
  EXPECT_TRUE(o.version);
  EXPECT_TRUE(Parse({}).options->trustedProxies.empty());
  EXPECT_TRUE(Parse({}).options->adminBind.empty());
}

TEST(ServerOptions, NamesWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // 65536 is one above the largest port, while 0 lies inside the allowed range. A missing value
  // gets the same message as a bad one.
  const Case cases[] = {
      {{"--port"}, "--port needs a whole number from 0 to 65535"},
      {{"--port", "65536"}, "--port needs a whole number from 0 to 65535"},
      {{"--port", "http"}, "--port needs a whole number from 0 to 65535"},
      {{"--threads", "0"}, "--threads needs a whole number from 1 to 1024"},
      {{"--db"}, "--db needs a file name"},
      {{"--bind", ""}, "--bind needs an address"},
      {{"--verbose"}, "unknown option \"--verbose\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error);
}

TEST(ServerOptions, UploadLimitsAreTunedOrSwitchedOffOneByOne) {
  ServerOptions defaults = *Parse({}).options;
  EXPECT_EQ(defaults.uploadLimits.maxRaise, kMostOneRaceAdds);
  EXPECT_EQ(defaults.uploadLimits.maxFirstScore, kMostOneRaceAdds);
  EXPECT_EQ(defaults.uploadLimits.maxRaisesPerMinute, kMostRaisesPerMinute);
  EXPECT_EQ(defaults.frameAncestors, "'self'");

  // "off" is a word the limits take in place of a number. The score limit may have a fraction, and
  // 20000.5 is exact in binary, so comparing for equality holds.
  ParsedOptions parsed = Parse({"--max-raise", "off", "--max-first-score", "20000.5", "--max-raises-per-minute", "6",
                                "--frame-ancestors", "'self' https://games.example"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_FALSE(parsed.options->uploadLimits.maxRaise);
  EXPECT_EQ(parsed.options->uploadLimits.maxFirstScore, 20000.5);
  EXPECT_EQ(parsed.options->uploadLimits.maxRaisesPerMinute, 6);
  EXPECT_EQ(parsed.options->frameAncestors, "'self' https://games.example");

  // The first list spells out its type so that the type of the others can be deduced from it. A
  // semicolon in the ancestors would end that directive and begin another.
  for (std::vector<std::string_view> bad : {std::vector<std::string_view>{"--max-raise", "-1"},
                                            {"--max-raise", "nan"},
                                            {"--max-first-score"},
                                            {"--max-raises-per-minute", "2.5"},
                                            {"--max-raises-per-minute", "0"},
                                            {"--frame-ancestors", "'self'; script-src *"},
                                            {"--frame-ancestors", ""}})
    EXPECT_FALSE(Parse(bad).options) << bad[0];
}

// --help and the README list the same options with the same words: both come from one table.
TEST(ServerOptions, TheReadmesTableIsTheOneTheOptionsWrite) {
  // If the file cannot be opened the text stays empty, and the search below fails rather than
  // passing unnoticed.
  std::ifstream readme(SNAIL_README);
  std::stringstream text;
  text << readme.rdbuf();
  EXPECT_NE(text.str().find(ServerOptionsMarkdown()), std::string::npos)
      << "README.md's table of the server's options should read:\n"
      << ServerOptionsMarkdown();
  // The character after each name is part of the match: the long names must end their line, while
  // --help is followed by a space.
  for (const char* name :
       {"--max-connections-per-address N\n", "--admin-bind ADDR:PORT\n", "--access-log FILE\n", "--help "})
    EXPECT_NE(ServerUsage().find(name), std::string::npos) << name;
}

TEST(ServerOptions, DefaultFilesLiveInTheDataDirectory) {
  ServerOptions options;
  options.dataDir = "/srv/snail";
  ASSERT_TRUE(ResolvePaths(options));
  EXPECT_EQ(options.db, "/srv/snail/scores.db");
  EXPECT_EQ(options.secretFile, "/srv/snail/secret");

  // Copied into a string because setenv may invalidate the pointer getenv returned.
  std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/home/op/.data", 1);
  ServerOptions fromEnvironment;
  // With no data directory set, the files go to a snail-score-server folder below XDG_DATA_HOME.
  ASSERT_TRUE(ResolvePaths(fromEnvironment));
  EXPECT_EQ(fromEnvironment.db, "/home/op/.data/snail-score-server/scores.db");
  if (oldXdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

}  // namespace
}  // namespace snail::server
