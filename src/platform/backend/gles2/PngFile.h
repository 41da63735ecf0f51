// Reads back the window's picture and writes it as a PNG file (screenshots of every screen).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace snail {

// The current framebuffer's pixels, RGBA, rows from the top.
std::vector<std::uint8_t> ReadFramebuffer(int width, int height);

// Writes RGBA pixels (rows from the top); on failure `error` says why.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace snail
