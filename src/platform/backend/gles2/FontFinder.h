// Finds the game's typeface on this machine at run time: Comfortaa Bold, else DejaVu Sans Bold.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace snail {

struct FontChoice {
  std::filesystem::path path;
  bool fallback = false;  // DejaVu Sans Bold in place of Comfortaa Bold
};

// Looks in the user's and the system's font folders.
// Returns nothing when neither face is installed.
std::optional<FontChoice> FindGameFont();

// The folders searched, in order (for the error line).
std::vector<std::filesystem::path> FontSearchFolders();

}  // namespace snail
