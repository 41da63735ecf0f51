// Which client a request stands for behind trusted proxies, and the per-address cap following it.
#include "ForwardedFor.h"

#include <gtest/gtest.h>

#include "ConnectionLimits.h"

namespace snail::server {
namespace {

TEST(ForwardedFor, BelievesTheHeaderOnlyFromTrustedProxiesAndOnlyTheirEntries) {
  const TrustedProxies proxies = {"127.0.0.1", "10.0.0.5"};
  struct Case {
    const char* peer;
    const char* header;
    const char* client;
  } cases[] = {
      {"203.0.113.9", "198.51.100.1", "203.0.113.9"},              // not a proxy: its header is the client's word
      {"127.0.0.1", "198.51.100.1", "198.51.100.1"},               // the proxy names the client
      {"127.0.0.1", "6.6.6.6, 198.51.100.1", "198.51.100.1"},      // the client's own entry is skipped
      {"127.0.0.1", "198.51.100.1, 10.0.0.5", "198.51.100.1"},     // through two proxies
      {"127.0.0.1", " 198.51.100.1 ,10.0.0.5 ", "198.51.100.1"},   // spaces around entries
      {"127.0.0.1", "::ffff:198.51.100.1", "198.51.100.1"},        // one text per address
      {"127.0.0.1", "2001:db8::1", "2001:db8::1"},                 // IPv6
      {"127.0.0.1", "", "127.0.0.1"},                              // no header: the proxy itself
      {"127.0.0.1", "198.51.100.1, not-an-address", "127.0.0.1"},  // garbage where the client should be
      {"127.0.0.1", "unknown, 10.0.0.5", "10.0.0.5"},              // stops at the last good proxy entry
  };
  for (const Case& c : cases) EXPECT_EQ(ForwardedClient(c.peer, c.header, proxies), c.client) << c.header;
}

TEST(ForwardedFor, CanonicalAddressRejectsWhatIsNoAddress) {
  EXPECT_EQ(CanonicalAddress("::FFFF:127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(CanonicalAddress("2001:DB8::1"), "2001:db8::1");
  for (const char* bad : {"", "localhost", "1.2.3", "1.2.3.4:80", "[::1]"}) EXPECT_FALSE(CanonicalAddress(bad)) << bad;
}

TEST(ConnectionLimits, AProxiedConnectionCountsAgainstEachClientItCarries) {
  ConnectionLimits limits(10, 2);
  ConnectionLimits::Refusal refusal;
  auto first = limits.AdmitProxied(refusal);
  auto second = limits.AdmitProxied(refusal);
  auto third = limits.AdmitProxied(refusal);
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first->MoveTo("198.51.100.1"));
  EXPECT_TRUE(second->MoveTo("198.51.100.1"));
  EXPECT_FALSE(third->MoveTo("198.51.100.1"));  // that client holds its two already
  EXPECT_TRUE(third->MoveTo("198.51.100.2"));   // another client is served
  EXPECT_FALSE(limits.Admit("198.51.100.1", refusal));
  EXPECT_EQ(refusal, ConnectionLimits::Refusal::Address);

  EXPECT_TRUE(second->MoveTo("198.51.100.3"));  // the proxy's next request came from someone else
  EXPECT_TRUE(limits.Admit("198.51.100.1", refusal));
  EXPECT_EQ(limits.open(), 3u);
}

}  // namespace
}  // namespace snail::server
