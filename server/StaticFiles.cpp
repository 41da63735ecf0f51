// The files of a folder served over HTTP.
#include "StaticFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace snail::server {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// A validator that changes whenever the file is rebuilt: its size and modification time.
std::string EtagOf(const fs::path& file, std::error_code& ec) {
  auto size = fs::file_size(file, ec);
  if (ec) return {};
  auto time = fs::last_write_time(file, ec);
  if (ec) return {};
  return "\"" + std::to_string(size) + "-" + std::to_string(time.time_since_epoch().count()) + "\"";
}

bool ListContains(std::string_view list, std::string_view token) {
  // A comma-separated header list, as in If-None-Match or Accept-Encoding (parameters ignored,
  // except that "gzip;q=0" refuses gzip).
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    std::size_t semicolon = item.find(';');
    std::string_view name = item.substr(0, semicolon);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name != token && name != "*") continue;
    if (semicolon != std::string_view::npos) {
      std::string_view params = item.substr(semicolon + 1);
      if (params.find("q=0") != std::string_view::npos && params.find_first_of("123456789") == std::string_view::npos)
        return false;
    }
    return true;
  }
  return false;
}

}  // namespace

// The page's own scripts and its wasm (whose compiling needs 'wasm-unsafe-eval'), its style
// sheet, icons, manifest and service worker, and the score scripts on its own origin; no inline
// script, no plug-in, no other site.
StaticFiles::StaticFiles(fs::path root, std::string frameAncestors)
    : root_(std::move(root)),
      policy_(
          "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; "
          "connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; form-action 'none'; "
          "frame-ancestors " +
          frameAncestors) {}

bool StaticFiles::IsSourceList(std::string_view sources) {
  if (sources.empty()) return false;
  for (char c : sources)
    if (c == ';' || c == ',' || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
      return false;
  return true;
}

std::string StaticFiles::ContentTypeFor(const fs::path& file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".wasm", "application/wasm"},
      {".data", "application/octet-stream"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
      {".ttf", "font/ttf"},
  }};
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
  for (const auto& [ext, type] : kTypes)
    if (extension == ext) return std::string(type);
  return "application/octet-stream";
}

std::optional<fs::path> StaticFiles::Resolve(std::string_view path) const {
  if (path.empty() || path.front() != '/') return std::nullopt;
  if (path == "/") path = "/index.html";
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path relative;
  path.remove_prefix(1);
  while (true) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    // No parent or current folder, no empty segment, and no hidden file (".git", ".env").
    if (segment.empty() || segment.front() == '.') return std::nullopt;
    relative /= std::string(segment);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  std::error_code ec;
  fs::path base = fs::canonical(root_, ec);
  if (ec) return std::nullopt;
  fs::path file = fs::canonical(base / relative, ec);
  if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
  // A link inside the folder must not lead out of it.
  auto [baseEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (baseEnd != base.end()) return std::nullopt;
  return file;
}

std::optional<StaticFile> StaticFiles::Find(std::string_view path, std::string_view ifNoneMatch,
                                            std::string_view acceptEncoding) const {
  std::optional<fs::path> file = Resolve(path);
  if (!file) return std::nullopt;
  StaticFile answer;
  answer.contentType = ContentTypeFor(*file);
  // The page's files keep their names from build to build, so the browser asks again each time
  // and gets a 304 while its copy is current (the service worker keeps the offline copy).
  answer.cacheControl = "no-cache";
  fs::path sent = *file;
  std::error_code ec;
  if (ListContains(acceptEncoding, "gzip")) {
    fs::path packed = file->string() + ".gz";
    // Only a copy at least as new as the file, so a stale one is never sent for a rebuilt file.
    if (fs::is_regular_file(packed, ec) && fs::last_write_time(packed, ec) >= fs::last_write_time(*file, ec) && !ec) {
      sent = packed;
      answer.contentEncoding = "gzip";
    }
  }
  answer.etag = EtagOf(sent, ec);
  if (ec) return std::nullopt;
  if (!ifNoneMatch.empty() && (ListContains(ifNoneMatch, answer.etag) || ifNoneMatch == "*")) {
    answer.status = 304;
    return answer;
  }
  std::optional<std::string> bytes = ReadWhole(sent);
  if (!bytes) return std::nullopt;
  answer.body = std::move(*bytes);
  return answer;
}

}  // namespace snail::server
