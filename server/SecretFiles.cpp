// Reading and creating the secret files without ever putting their content into a message.
#include "SecretFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace snail::server {

namespace {

// Shared by both readers; `what` only words the errors. The size is checked before the line break
// comes off, so a file of 4096 bytes passes and one of 4097 is refused. Length rules stay with the
// callers: an empty file gives an empty string here and is refused there.
std::string ReadTokenText(const std::filesystem::path& file, const char* what) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SecretFileError("cannot read the " + std::string(what) + " file " + file.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > 4096)
    throw SecretFileError("the " + std::string(what) + " file " + file.string() + " is too large");
  // Takes off one line break, LF before CR, so "abc\r\n" and "abc\n" both give "abc". A second
  // newline stays and is refused by the loop below.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  // Bytes from 128 up are caught whether char is signed (negative, so below the space) or unsigned
  // (above '~').
  for (char c : text)
    if (c <= ' ' || c > '~')
      throw SecretFileError("the " + std::string(what) + " file " + file.string() +
                            " holds a character other than printable ASCII (or a space)");
  return text;
}

}  // namespace

std::string ReadSecretFile(const std::filesystem::path& file) {
  std::string secret = ReadTokenText(file, "secret");
  if (secret.size() != kSecretLength)
    throw SecretFileError("the secret in " + file.string() + " has " + std::to_string(secret.size()) +
                          " characters; the game's secret has " + std::to_string(kSecretLength));
  return secret;
}

std::string CreateSecretFile(const std::filesystem::path& file) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Bytes from 248 up are dropped, so each of the 62 characters is equally likely (248 = 4 * 62).
  std::string secret;
  while (secret.size() < kSecretLength) {
    unsigned char bytes[64];
    ssize_t got = getrandom(bytes, sizeof bytes, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw SecretFileError(std::string("no random source for a new secret: ") + std::strerror(errno));
    }
    // A byte of 130 picks index 130 % 62 = 6, the 'G'. If too many bytes were dropped, the outer
    // loop draws again.
    for (ssize_t i = 0; i < got && secret.size() < kSecretLength; ++i)
      if (bytes[i] < 248) secret += kAlphabet[bytes[i] % kAlphabet.size()];
  }

  // O_EXCL fails on an existing name, so a secret already in use is not overwritten.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw SecretFileError("cannot create the secret file " + file.string() + ": " + std::strerror(errno));
  std::string text = secret + "\n";
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  // Saved first, because close and remove may change errno.
  int error = errno;
  ::close(fd);
  if (!written) {
    // A partial file left behind would make the next attempt fail at O_EXCL.
    std::filesystem::remove(file);
    throw SecretFileError("cannot write the secret file " + file.string() + ": " + std::strerror(error));
  }
  return secret;
}

std::string ReadAdminTokenFile(const std::filesystem::path& file) {
  std::string token = ReadTokenText(file, "admin token");
  if (token.size() < kMinAdminTokenLength)
    throw SecretFileError("the admin token in " + file.string() + " is shorter than " +
                          std::to_string(kMinAdminTokenLength) + " characters");
  return token;
}

}  // namespace snail::server
