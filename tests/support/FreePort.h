// A loopback TCP port that nothing listens on at the moment of asking: for a server a test starts
// on a port of its choosing, or for a connection that must be refused at once.
#pragma once

namespace snail::test {

int FreeLoopbackPort();

}  // namespace snail::test
