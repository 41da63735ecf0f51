// The files of a folder served over HTTP (the browser build's page beside the score scripts, on one
// origin): content types, validators for the browser's cache, precompressed copies, and no path
// that leads outside the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace snail::server {

struct StaticFile {
  int status = 200;  // 200, or 304 when the client's copy is current
  std::string body;
  std::string contentType;
  std::string cacheControl;
  std::string etag;
  std::string contentEncoding;  // "gzip" for a precompressed copy, else empty
};

class StaticFiles {
 public:
  // Serves the files under `root` (which must be a folder). `frameAncestors`: the sources of the
  // pages that may embed this one (the policy's frame-ancestors), e.g. an ad-hosting page.
  explicit StaticFiles(std::filesystem::path root, std::string frameAncestors = kOwnOrigin);
  const std::filesystem::path& root() const { return root_; }

  static constexpr const char* kOwnOrigin = "'self'";
  // Whether `sources` can stand in the policy as the frame-ancestors list (no ";" or "," that
  // would end it, no control characters).
  static bool IsSourceList(std::string_view sources);

  // The Content-Security-Policy sent with every file: what the page needs and nothing more.
  const std::string& contentSecurityPolicy() const { return policy_; }

  // The file a request's decoded path names ("/" is "/index.html"); empty for a path that is not a
  // regular file inside the folder: "..", ".", empty or hidden segments, backslashes, NULs, and
  // links that point out of it are all refused. `ifNoneMatch`: the client's If-None-Match;
  // `acceptEncoding`: its Accept-Encoding (a "NAME.gz" beside the file is sent when gzip is taken).
  std::optional<StaticFile> Find(std::string_view path, std::string_view ifNoneMatch = {},
                                 std::string_view acceptEncoding = {}) const;

  // The Content-Type of a file name, by its extension.
  static std::string ContentTypeFor(const std::filesystem::path& file);

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;

  std::filesystem::path root_;
  std::string policy_;
};

}  // namespace snail::server
