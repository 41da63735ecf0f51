// The server's command line and where its files go by default.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string_view>
#include <vector>

#include "ServerOptions.h"

namespace snail::server {
namespace {

ParsedOptions Parse(std::vector<std::string_view> args) { return ParseServerOptions(args); }

TEST(ServerOptions, ReadsEveryOption) {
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

TEST(ServerOptions, ReadsTheOperatorsOptions) {
  ParsedOptions parsed = Parse({"--trusted-proxy", "127.0.0.1", "--trusted-proxy", "::ffff:10.0.0.5", "--admin-bind",
                                "[::1]:9090", "--version"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const ServerOptions& o = *parsed.options;
  EXPECT_EQ(o.trustedProxies, (TrustedProxies{"127.0.0.1", "10.0.0.5"}));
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

TEST(ServerOptions, DefaultFilesLiveInTheDataDirectory) {
  ServerOptions options;
  options.dataDir = "/srv/snail";
  ASSERT_TRUE(ResolvePaths(options));
  EXPECT_EQ(options.db, "/srv/snail/scores.db");
  EXPECT_EQ(options.secretFile, "/srv/snail/secret");

  std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/home/op/.data", 1);
  ServerOptions fromEnvironment;
  ASSERT_TRUE(ResolvePaths(fromEnvironment));
  EXPECT_EQ(fromEnvironment.db, "/home/op/.data/snail-score-server/scores.db");
  if (oldXdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

}  // namespace
}  // namespace snail::server
