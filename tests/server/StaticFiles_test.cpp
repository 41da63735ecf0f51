// The page's files served beside the score scripts: what is found, what is refused, the headers a
// browser caches by, and the same origin as the scripts through a real server.
#include "StaticFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::server {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Builds small folders of files on disk and checks how they are served, first by calling
// StaticFiles directly and then over HTTP. The fixture tests share one page folder and ask Find
// for a path, optionally with the tag of an earlier answer and the encodings the client takes; no
// result means refused or not found. The server tests start a real process on a folder made by
// ServeWeb and compare statuses, headers and bodies. Write makes missing parent folders and closes
// its stream before it returns, so the bytes are there for the next read.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The member order matters: files takes its folder from dir, so dir must be declared first. Both
// are built before the constructor's body runs, so StaticFiles is given its folder before the
// files in it are written, and Find has to look at the disk later.
class StaticFilesTest : public ::testing::Test {
 protected:
  StaticFilesTest() {
    Write(dir.path() / "page/index.html", "<html>");
    // The length is given because the bytes begin with a zero; without it the string would end
    // there and be empty.
    Write(dir.path() / "page/snailrace.wasm", std::string("\0asm", 4));
    Write(dir.path() / "page/icons/icon.png", "png");
    Write(dir.path() / "page/.secret", "hidden");
    // This file really exists, so a refusal of the paths that lead to it cannot be explained by a
    // missing file.
    Write(dir.path() / "outside.txt", "not served");
    // The link points to the parent of the page folder, which makes page/up/outside.txt a path
    // that opens but ends outside.
    fs::create_directory_symlink(dir.path(), dir.path() / "page/up");
  }
  TempDir dir;
  StaticFiles files{dir.path() / "page"};
};

TEST_F(StaticFilesTest, ServesOnlyRegularFilesInsideTheFolder) {
  struct Case {
    const char* path;
    const char* body;  // null: refused
  };
  // Dot segments are refused even when they would lead back inside, as in /icons/../index.html. A
  // path must start with a single slash, and a folder other than the root yields nothing, with or
  // without a slash at its end.
  const Case cases[] = {
      {"/", "<html>"},
      {"/index.html", "<html>"},
      {"/icons/icon.png", "png"},
      {"/../outside.txt", nullptr},
      {"/icons/../index.html", nullptr},
      {"/./index.html", nullptr},
      {"//index.html", nullptr},
      {"/icons/", nullptr},
      {"/icons", nullptr},
      {"/.secret", nullptr},
      {"/up/outside.txt", nullptr},  // a link that leads out of the folder
      {"/index.html\\..\\..", nullptr},
      {"index.html", nullptr},
      {"/missing.js", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<StaticFile> file = files.Find(c.path);
    if (!c.body) {
      EXPECT_FALSE(file) << c.path;
      continue;
    }
    ASSERT_TRUE(file) << c.path;
    EXPECT_EQ(file->body, c.body) << c.path;
  }
  // Checked apart from the table, whose C strings would stop at the zero byte and ask for
  // /index.html, a file that is served. The length counts 11 characters, the zero and 4 more: 16.
  EXPECT_FALSE(files.Find(std::string_view("/index.html\0.png", 16)));
}

TEST_F(StaticFilesTest, ContentTypesFollowTheExtension) {
  struct Case {
    const char* name;
    const char* type;
  };
  // Only the name counts here, so the files need not exist. Upper case extensions match too, and a
  // name without an extension falls back to plain bytes.
  const Case cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"snailrace.js", "text/javascript; charset=utf-8"},
      {"snailrace.wasm", "application/wasm"},
      {"snailrace.data", "application/octet-stream"},
      {"manifest.webmanifest", "application/manifest+json"},
      {"ICON.PNG", "image/png"},
      {"noextension", "application/octet-stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(StaticFiles::ContentTypeFor(c.name), c.type) << c.name;
}

TEST_F(StaticFilesTest, AnUnchangedFileIsNotSentAgainAndARebuiltOneIs) {
  std::optional<StaticFile> first = files.Find("/index.html");
  ASSERT_TRUE(first);
  // no-cache lets a browser keep the file but makes it ask again before each use, which is what
  // gives the tag below its purpose.
  EXPECT_EQ(first->cacheControl, "no-cache");
  ASSERT_FALSE(first->etag.empty());
  std::optional<StaticFile> again = files.Find("/index.html", first->etag);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());
  // The content grows from 6 to 12 bytes, so the old tag must no longer match and the whole new
  // body must come back.
  Write(dir.path() / "page/index.html", "<html><body>");
  std::optional<StaticFile> rebuilt = files.Find("/index.html", first->etag);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->status, 200);
  EXPECT_EQ(rebuilt->body, "<html><body>");
}

TEST_F(StaticFilesTest, APrecompressedCopyGoesOnlyToClientsThatTakeGzip) {
  // Written after the fixture's snailrace.wasm, so the copy is not older than the file it stands
  // for.
  Write(dir.path() / "page/snailrace.wasm.gz", "gzipped");
  struct Case {
    const char* acceptEncoding;
    bool gzip;
  };
  // Naming gzip is not enough: a weight of q=0 means the client refuses it, while q=0.8 still
  // accepts it.
  const Case cases[] = {{"", false}, {"gzip", true}, {"br, gzip;q=0.8", true}, {"gzip;q=0", false}, {"br", false}};
  for (const Case& c : cases) {
    std::optional<StaticFile> file = files.Find("/snailrace.wasm", {}, c.acceptEncoding);
    ASSERT_TRUE(file) << c.acceptEncoding;
    EXPECT_EQ(file->contentEncoding, c.gzip ? "gzip" : "") << c.acceptEncoding;
    EXPECT_EQ(file->body, c.gzip ? "gzipped" : std::string("\0asm", 4)) << c.acceptEncoding;
    // The type stays that of the file asked for; the compression shows only in the content
    // encoding.
    EXPECT_EQ(file->contentType, "application/wasm");
  }
  // A copy older than the file is stale: the file itself is sent.
  fs::last_write_time(dir.path() / "page/snailrace.wasm.gz",
                      fs::last_write_time(dir.path() / "page/snailrace.wasm") - std::chrono::hours(1));
  EXPECT_EQ(files.Find("/snailrace.wasm", {}, "gzip")->contentEncoding, "");
}

// A server of a folder `dir`/web holding an index.html of `page`.
test::ServerProcess ServeWeb(const TempDir& dir, const std::string& page, std::vector<std::string> extra = {}) {
  Write(dir.path() / "web/index.html", page);
  // The web folder lies inside the data directory, so the server's own files, such as the log and
  // by default the secret, sit one level above what is served.
  std::vector<std::string> args = {"--data-dir", dir.path().string(), "--create-secret", "--web",
                                   (dir.path() / "web").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return test::ServerProcess(args, dir.path() / "server.log");
}

TEST(StaticFilesServerTest, ThePageAndTheScriptsShareOneOrigin) {
  TempDir dir;
  test::ServerProcess server = ServeWeb(dir, "<html>");
  httplib::Client client = server.Client();
  auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<html>");
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
  // Sends the tag back as a browser would for a page it has kept.
  auto cached = client.Get("/", {{"If-None-Match", page->get_header_value("ETag")}});
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->status, 304);
  auto scores = client.Get("/TopScores.php?nrentries=6");
  ASSERT_TRUE(scores);
  EXPECT_EQ(scores->status, 200);
  // Aims at the secret's default place, one level above the web folder. The answer is the 404 of a
  // missing file, which does not tell whether anything is there.
  auto missing = client.Get("/../secret");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(client.Post("/index.html", "", "text/plain")->status, 405);
}

TEST(StaticFilesServerTest, HeadAnswersAsGetWithoutTheBody) {
  TempDir dir;
  test::ServerProcess server = ServeWeb(dir, "<html>page</html>");
  httplib::Client client = server.Client();
  auto get = client.Get("/index.html");
  auto head = client.Head("/index.html");
  ASSERT_TRUE(get && head);
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
  // The GET answer is the reference: a HEAD must describe the same body, down to its length,
  // without sending it.
  for (const char* name : {"Content-Length", "Content-Type", "ETag", "Content-Security-Policy"})
    EXPECT_EQ(head->get_header_value(name), get->get_header_value(name)) << name;
  // 6 bytes for the opening tag, 4 for the word and 7 for the closing tag.
  EXPECT_EQ(head->get_header_value("Content-Length"), "17");
  // The connection stays good for the next request: no body was left on it.
  auto after = client.Get("/index.html");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->body, "<html>page</html>");
  EXPECT_EQ(client.Head("/missing.js")->status, 404);
}

TEST(StaticFilesServerTest, ThePageCarriesItsSecurityHeaders) {
  TempDir dir;
  // Each call runs a server of its own, which lives until the lambda returns; the policy is handed
  // back as a string that outlives it. The calls share one data directory, so the second server
  // must also start where the first has run.
  auto policyOf = [&](std::vector<std::string> extra) {
    test::ServerProcess server = ServeWeb(dir, "<html>", std::move(extra));
    httplib::Client client = server.Client();
    auto page = client.Get("/");
    EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
    auto scores = client.Get("/TopScores.php?nrentries=6");
    EXPECT_EQ(scores->get_header_value("X-Content-Type-Options"), "nosniff");
    return page->get_header_value("Content-Security-Policy");
  };
  std::string policy = policyOf({});
  // With default-src at 'none', a kind of content not named in the policy is blocked.
  // 'wasm-unsafe-eval' lets the page compile WebAssembly without allowing eval of script text.
  for (const char* part :
       {"default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "connect-src 'self'", "frame-ancestors 'self'"})
    EXPECT_NE(policy.find(part), std::string::npos) << part << " in " << policy;
  EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos) << policy;
  policy = policyOf({"--frame-ancestors", "'self' https://games.example"});
  EXPECT_NE(policy.find("frame-ancestors 'self' https://games.example"), std::string::npos) << policy;
  // A list that would end the policy and start a directive of its own is no setting.
  test::FinishedRun run = test::RunServerToEnd({"--frame-ancestors", "*; script-src *"}, dir.path() / "bad.log");
  EXPECT_EQ(run.exitCode, 2);
}

TEST(StaticFilesServerTest, AWebFolderThatIsNotThereStopsTheStart) {
  TempDir dir;
  test::FinishedRun run = test::RunServerToEnd(
      {"--data-dir", dir.path().string(), "--create-secret", "--web", (dir.path() / "nothing").string()},
      dir.path() / "server.log");
  // The exact code is left open; the message in the output is what shows that the folder was the
  // reason.
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("is not a folder"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace snail::server
