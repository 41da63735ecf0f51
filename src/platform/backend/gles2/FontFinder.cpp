// Finds the game's typeface on this machine at run time: Comfortaa Bold, else DejaVu Sans Bold.
#include "platform/backend/gles2/FontFinder.h"

#include <cstdlib>
#include <system_error>

namespace snail {

namespace {
// Searches every folder for the preferred face by exact file name, and only when that fails goes
// through them again for the fallback, so Comfortaa in the last folder beats DejaVu in the first.
// Each folder is checked directly before its tree is walked, and the first match wins.
std::optional<std::filesystem::path> FindFile(const std::string& fileName) {
  std::error_code ec;
  for (const std::filesystem::path& folder : FontSearchFolders()) {
    if (!std::filesystem::is_directory(folder, ec)) continue;
    std::filesystem::path direct = folder / fileName;
    if (std::filesystem::is_regular_file(direct, ec)) return direct;
    // A file system error sets ec instead of throwing; it ends this walk and the search moves to
    // the next folder.
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
    }
  }
  return std::nullopt;
}
}  // namespace

std::vector<std::filesystem::path> FontSearchFolders() {
  std::vector<std::filesystem::path> folders;
  // An empty value counts as unset; it would otherwise give the relative path "fonts".
  if (const char* dataDirs = std::getenv("XDG_DATA_HOME"); dataDirs && *dataDirs)
    folders.push_back(std::filesystem::path(dataDirs) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.push_back(std::filesystem::path(home) / ".fonts");
  }
  // These two lie under /usr/share/fonts; listed earlier, they are checked before that whole tree
  // is walked.
  folders.push_back("/usr/share/fonts/truetype/comfortaa");
  folders.push_back("/usr/share/fonts/truetype/dejavu");
  folders.push_back("/usr/local/share/fonts");
  folders.push_back("/usr/share/fonts");
  return folders;
}

std::optional<FontChoice> FindGameFont() {
  if (auto comfortaa = FindFile("Comfortaa-Bold.ttf")) return FontChoice{*comfortaa, false};
  if (auto dejavu = FindFile("DejaVuSans-Bold.ttf")) return FontChoice{*dejavu, true};
  return std::nullopt;
}

}  // namespace snail
