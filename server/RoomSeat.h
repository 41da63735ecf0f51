// One phone in a room of a two-phone race: the WebSocket its HTTP connection became, the phone's
// messages passed to the seat across, the relay's own words to the phone, and the caps on what the
// phone may send.
//
// Phones speak in binary messages, which the relay passes on unread and in order. The relay's own
// words are text messages: "room CODE SEAT" once seated, "peer joined" when both seats are taken
// (to both), "peer left" when the other phone went (then the room is closed), and, instead of a
// seat, "room limit", "no such room", "room full" or "bad seat". A phone that sends text, a message
// over the size cap, faster than the rate cap, or nothing for the idle time is closed with one log
// line, and its room ends.
#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "ConnectionLimits.h"
#include "RoomRelay.h"
#include "ServerMetrics.h"

namespace snail::server {

class ServerLog;

class RoomSeat : public std::enable_shared_from_this<RoomSeat> {
 public:
  // What the phone asked for in its address: "/rooms?host" or "/rooms?join=CODE".
  struct Ask {
    bool host = false;
    std::string code;  // to join; empty and !host: neither, refused as "bad seat"
  };

  // The seat counts as an open connection in `metrics` while it lasts.
  RoomSeat(boost::beast::tcp_stream stream, RoomRelay& relay, ServerLog& log, ServerMetrics& metrics,
           ConnectionLimits::Slot slot, std::string peer);
  ~RoomSeat();
  RoomSeat(const RoomSeat&) = delete;
  RoomSeat& operator=(const RoomSeat&) = delete;
  // Answers the phone's upgrade request, then seats it as asked.
  void Start(boost::beast::http::request<boost::beast::http::string_body> request, Ask ask);
  // A message from the seat across; safe from any thread.
  void Deliver(std::shared_ptr<const std::string> message);
  // The room ended from across: the phone hears `words`, then the seat closes. Any thread.
  void EndWith(std::string words);

 private:
  using Error = boost::system::error_code;
  struct Outgoing {
    std::shared_ptr<const std::string> data;
    bool text = false;
  };

  void OnAccepted(Error error, const Ask& ask);
  void Read();
  void OnRead(Error error, std::size_t bytes);
  bool WithinRate();
  void Leave();
  void Queue(Outgoing message);
  void WriteNext();
  std::string Name() const;

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer in_;
  RoomRelay& relay_;
  ServerLog& log_;
  ServerMetrics& metrics_;
  ConnectionLimits::Slot slot_;
  std::string peer_;
  std::shared_ptr<Room> room_;
  int seat_ = -1;
  std::deque<Outgoing> out_;
  bool writing_ = false;
  bool closing_ = false;  // no more reads are handled; the queue drains, then the socket closes
  double tokens_ = 0;
  std::chrono::steady_clock::time_point lastRefill_;
};

}  // namespace snail::server
