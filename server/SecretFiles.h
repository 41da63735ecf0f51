// The files holding the upload secret and the admin token: read, checked, and the secret created.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace snail::server {

class SecretFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kSecretLength = 22;
inline constexpr std::size_t kMinAdminTokenLength = 16;

// The secret: exactly 22 printable ASCII characters other than space, optionally followed by a
// line break. Throws SecretFileError naming the file (never quoting its content).
std::string ReadSecretFile(const std::filesystem::path& file);

// Writes a new secret of 22 letters and digits from the system's random source into a file that
// must not exist yet, readable by its owner only (0600), and returns it. Throws SecretFileError.
std::string CreateSecretFile(const std::filesystem::path& file);

// The admin token: at least 16 printable ASCII characters other than space, optionally followed
// by a line break. Throws SecretFileError.
std::string ReadAdminTokenFile(const std::filesystem::path& file);

}  // namespace snail::server
