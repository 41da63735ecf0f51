// A phone's seat: the upgrade, the seating, the read loop with its caps, and the ordered writes.
#include "RoomSeat.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>

#include "ServerLog.h"

namespace snail::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

RoomSeat::RoomSeat(beast::tcp_stream stream, RoomRelay& relay, ServerLog& log, ServerMetrics& metrics,
                   ConnectionLimits::Slot slot, std::string peer)
    : ws_(std::move(stream)),
      relay_(relay),
      log_(log),
      metrics_(metrics),
      slot_(std::move(slot)),
      peer_(std::move(peer)) {
  metrics_.ConnectionOpened();
}

RoomSeat::~RoomSeat() { metrics_.ConnectionClosed(); }

// The seat must already be owned by a shared pointer, because shared_from_this needs one. Rooms
// hold their seats weakly, so the `self` captured by each pending handler keeps the seat alive
// until that handler has run.
void RoomSeat::Start(beast::http::request<beast::http::string_body> request, Ask ask) {
  const RoomLimits& limits = relay_.limits();
  // The WebSocket keeps its own deadlines from here on: the handshake's, and the idle time.
  beast::get_lowest_layer(ws_).expires_never();
  // Ten seconds bound the opening and closing handshakes. The last value turns off keep-alive
  // pings, so a silent phone is not probed and its read ends with the timeout that OnRead logs.
  ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(10), limits.idleTimeout, false});
  ws_.read_message_max(limits.maxMessageBytes);
  // The bucket starts full, so a phone may send a whole burst right after it is seated.
  tokens_ = limits.messageBurst;
  lastRefill_ = std::chrono::steady_clock::now();
  auto upgrade = std::make_shared<beast::http::request<beast::http::string_body>>(std::move(request));
  ws_.async_accept(*upgrade, [self = shared_from_this(), upgrade, ask = std::move(ask)](Error error) {
    self->OnAccepted(error, ask);
  });
}

void RoomSeat::OnAccepted(Error error, const Ask& ask) {
  if (error) return;  // not a WebSocket after all, or gone: the connection closes with this seat
  RoomRelay::Seating seating;
  if (ask.host)
    seating = relay_.Host(shared_from_this(), peer_);
  else if (!ask.code.empty())
    seating = relay_.Join(shared_from_this(), ask.code);
  else
    seating.refusal = "bad seat";
  if (!seating.room) {
    // Set before queueing, so WriteNext closes the socket once the refusal is written. No read is
    // ever started for a refused phone.
    closing_ = true;
    return Queue({std::make_shared<const std::string>(seating.refusal), true});
  }
  room_ = seating.room;
  seat_ = seating.seat;
  // Queued ahead of "peer joined", so the guest learns its code and seat first.
  Queue({std::make_shared<const std::string>("room " + room_->code() + " " + std::to_string(seat_)), true});
  if (seat_ == 1) {
    auto joined = std::make_shared<const std::string>("peer joined");
    Queue({joined, true});
    if (auto host = room_->Across(seat_)) {
      // The host's queue belongs to the host's executor, which may run on another thread, so the
      // work is posted there. Both seats can share the text because it is const.
      asio::post(host->ws_.get_executor(), [host, joined] { host->Queue({joined, true}); });
    } else {
      // The host went between Join and here, so the guest would wait in a room without a host;
      // leaving ends the room.
      return Leave();
    }
  }
  Read();
}

void RoomSeat::Read() {
  ws_.async_read(in_, [self = shared_from_this()](Error error, std::size_t bytes) { self->OnRead(error, bytes); });
}

void RoomSeat::OnRead(Error error, std::size_t) {
  // A read still pending when closing began finishes here, and the read loop stops because no new
  // one is started.
  if (closing_) return;
  const RoomLimits& limits = relay_.limits();
  // These are the ordinary ways a phone goes, so they are sorted out before the logged errors
  // below.
  if (error == websocket::error::closed || error == asio::error::eof || error == asio::error::connection_reset)
    return Leave();
  if (error == beast::error::timeout) {
    log_.Line(Name() + " sent nothing for " + std::to_string(limits.idleTimeout.count()) + " s; closed");
    return Leave();
  }
  if (error == websocket::error::message_too_big) {
    log_.Line(Name() + " sent a message over " + std::to_string(limits.maxMessageBytes) + " bytes; closed");
    return Leave();
  }
  if (error) {
    log_.Line(Name() + " sent a bad WebSocket frame (" + error.message() + "); closed");
    return Leave();
  }
  if (!ws_.got_binary()) {
    log_.Line(Name() + " sent a text message, which phones may not; closed");
    return Leave();
  }
  if (!WithinRate()) {
    log_.Line(Name() + " sent more than " + std::to_string(static_cast<int>(limits.messagesPerSecond)) +
              " messages a second; closed");
    return Leave();
  }
  // Before the guest has come there is no one to pass it to.
  if (auto across = room_->Across(seat_))
    across->Deliver(std::make_shared<const std::string>(beast::buffers_to_string(in_.data())));
  // The buffer keeps what it has read, so without this the next message would be appended to this
  // one. The text passed across is a copy and is not affected.
  in_.consume(in_.size());
  Read();
}

// A token bucket: time adds tokens up to the burst size, and each message costs one. With the
// default limits, 10 tokens left and half a second gone give 10 + 30 = 40, and 39 after this
// message. From a full bucket 120 messages pass at once, and a further one at the same instant is
// refused.
bool RoomSeat::WithinRate() {
  const RoomLimits& limits = relay_.limits();
  auto now = std::chrono::steady_clock::now();
  tokens_ = std::min(limits.messageBurst,
                     tokens_ + std::chrono::duration<double>(now - lastRefill_).count() * limits.messagesPerSecond);
  lastRefill_ = now;
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

void RoomSeat::Leave() {
  closing_ = true;
  // A phone that goes is no event for the log (the rules it broke were logged where they were).
  if (room_ && relay_.End(room_)) {
    if (auto across = room_->Across(seat_)) across->EndWith("peer left");
  }
  WriteNext();  // closes once what is queued has gone
}

// Called from the other seat's thread, so it touches no state here: the closing_ check and the
// queueing both run on this seat's own executor.
void RoomSeat::Deliver(std::shared_ptr<const std::string> message) {
  asio::post(ws_.get_executor(), [self = shared_from_this(), message = std::move(message)] {
    if (!self->closing_) self->Queue({message, false});
  });
}

void RoomSeat::EndWith(std::string words) {
  asio::post(ws_.get_executor(), [self = shared_from_this(), words = std::move(words)] {
    if (self->closing_) return;
    // Set before queueing, so messages already waiting still go out, these words follow them, and
    // then the socket closes.
    self->closing_ = true;
    self->Queue({std::make_shared<const std::string>(words), true});
  });
}

void RoomSeat::Queue(Outgoing message) {
  if (out_.size() >= relay_.limits().maxQueuedMessages) {
    log_.Line(Name() + " reads too slowly (" + std::to_string(out_.size()) + " messages waiting); closed");
    out_.clear();
    return Leave();
  }
  out_.push_back(std::move(message));
  WriteNext();
}

void RoomSeat::WriteNext() {
  // A WebSocket stream allows one write at a time. The handler of the write under way calls back
  // here, so whatever was queued meanwhile still goes out.
  if (writing_) return;
  if (out_.empty()) {
    if (closing_ && ws_.is_open()) {
      writing_ = true;  // nothing more is written once the close is under way
      ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](Error) {});
    }
    return;
  }
  writing_ = true;
  // The text or binary mode stays on the stream until changed, so it is set for every message: the
  // relay's words are text, the phones' messages binary.
  ws_.text(out_.front().text);
  ws_.async_write(asio::buffer(*out_.front().data), [self = shared_from_this()](Error error, std::size_t) {
    self->writing_ = false;
    self->out_.pop_front();
    // After a failed write nothing more can be sent, so the rest is dropped. Leave is skipped if
    // closing has begun, since by then the room was ended or never given.
    if (error) {
      self->out_.clear();
      if (!self->closing_) self->Leave();
      return;
    }
    self->WriteNext();
  });
}

std::string RoomSeat::Name() const { return "room " + (room_ ? room_->code() : std::string("-")) + ": " + peer_; }

}  // namespace snail::server
