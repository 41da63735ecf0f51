// The secret and admin token files: what is accepted, and what a created secret looks like.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SecretFiles.h"
#include "support/TempDir.h"

namespace snail::server {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Checks reading the secret and admin token files, and creating a new secret, on real files in a
// temporary folder. Write stores a given content under a fresh numbered name and returns the path;
// SecretError hands that path to ReadSecretFile and turns a SecretFileError into its message, so
// tests can match on the text. The files are written in binary mode, which keeps line breaks
// exactly as given.
class SecretFilesTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& content) {
    std::filesystem::path file = dir.path() / std::to_string(++count);
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  // The message of the error that reading `content` as a secret gives; empty when it is accepted.
  std::string SecretError(const std::string& content) {
    try {
      ReadSecretFile(Write(content));
      return {};
    } catch (const SecretFileError& error) {
      return error.what();
    }
  }
  test::TempDir dir;
  int count = 0;
};

TEST_F(SecretFilesTest, AcceptsExactly22PrintableCharactersWithOrWithoutALineBreak) {
  EXPECT_EQ(ReadSecretFile(Write("abcdefghij0123456789!~")), "abcdefghij0123456789!~");
  EXPECT_EQ(ReadSecretFile(Write("abcdefghij0123456789!~\n")), "abcdefghij0123456789!~");
  EXPECT_EQ(ReadSecretFile(Write("abcdefghij0123456789!~\r\n")), "abcdefghij0123456789!~");
}

TEST_F(SecretFilesTest, RefusesOtherSecretsWithoutQuotingThem) {
  EXPECT_THAT(SecretError("tooShortSecret"), HasSubstr("has 14 characters"));
  EXPECT_THAT(SecretError("abcdefghij0123456789!~X"), HasSubstr("has 23 characters"));
  // This and the next content are 22 characters long, so the length cannot be what gets them
  // refused.
  EXPECT_THAT(SecretError("abcdefghij 123456789!~"), HasSubstr("other than printable ASCII"));
  EXPECT_THAT(SecretError("abcdefghij0123456789!\xc3"), HasSubstr("other than printable ASCII"));
  EXPECT_THAT(SecretError(""), HasSubstr("has 0 characters"));
  EXPECT_THAT(SecretError("tooShortSecret"), Not(HasSubstr("tooShortSecret")));
  EXPECT_THAT(
      [&] {
        // SecretError always writes a file first, so a missing one needs its own try block. If
        // nothing is thrown, the empty string returned below fails the match.
        try {
          ReadSecretFile(dir.path() / "missing");
        } catch (const SecretFileError& error) {
          return std::string(error.what());
        }
        return std::string();
      }(),
      HasSubstr("cannot read the secret file"));
}

TEST_F(SecretFilesTest, CreatesARandomSecretReadableByItsOwnerOnly) {
  std::filesystem::path file = dir.path() / "secret";
  std::string secret = CreateSecretFile(file);
  EXPECT_EQ(secret.size(), kSecretLength);
  EXPECT_EQ(secret.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
            std::string::npos);
  EXPECT_EQ(ReadSecretFile(file), secret);
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // With 62 possible characters in 22 places, two random secrets do not coincide in practice.
  EXPECT_NE(CreateSecretFile(dir.path() / "another"), secret);

  // An existing file is never replaced.
  EXPECT_THROW(CreateSecretFile(file), SecretFileError);
  EXPECT_EQ(ReadSecretFile(file), secret);
}

TEST_F(SecretFilesTest, AdminTokenNeedsAtLeast16PrintableCharacters) {
  EXPECT_EQ(ReadAdminTokenFile(Write("a-long-enough-token\n")), "a-long-enough-token");
  EXPECT_THROW(ReadAdminTokenFile(Write("short-token\n")), SecretFileError);
  // At 19 characters this is long enough, so the spaces are the reason for the refusal.
  EXPECT_THROW(ReadAdminTokenFile(Write("a token with spaces\n")), SecretFileError);
}

}  // namespace
}  // namespace snail::server
