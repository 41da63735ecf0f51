// WebSockets through emscripten/websocket.h. The browser calls back between frames, on the page's
// one thread; the callbacks only write into the channel, and Poll sends what the game queued. The
// browser gives no reason for a failed connection (on purpose), so a failure reads "Could not
// connect".
#include "platform/backend/web/BrowserWebSocketTransport.h"

#include <emscripten/emscripten.h>
#include <emscripten/websocket.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace snail::net {

namespace {

// One socket: its channel, its handle, and when it has to have opened.
struct Socket {
  std::shared_ptr<WebSocketChannel> channel;
  // Zero once Forget has run, which is how Poll knows to drop the entry; Start lists only positive
  // handles.
  EMSCRIPTEN_WEBSOCKET_T handle = 0;
  std::size_t maxMessageBytes = 0;
  double openBy = 0;  // emscripten_get_now() milliseconds
  bool done = false;

  // Callers check done first, so the channel is told of one ending, with the first reason. The
  // Socket is only marked here, because the callback or the loop in Poll that called this still
  // uses it.
  void End(std::string why) {
    channel->Ended(std::move(why));
    done = true;
  }
};

EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* user) {
  static_cast<Socket*>(user)->channel->Opened();
  return EM_TRUE;
}

EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* user) {
  auto& socket = *static_cast<Socket*>(user);
  // Messages can still arrive between the ending and the next Poll; they are dropped.
  if (socket.done) return EM_TRUE;
  if (event->numBytes > socket.maxMessageBytes) {
    socket.End("The peer sent a message over " + std::to_string(socket.maxMessageBytes) + " bytes");
    return EM_TRUE;
  }
  // A text message arrives with its terminating zero counted.
  std::size_t size = event->numBytes;
  // The text "hi" arrives as 3 bytes and is stored as 2; a binary message keeps its last zero,
  // which is data there.
  if (event->isText && size > 0 && event->data[size - 1] == 0) --size;
  socket.channel->received.push_back(
      {std::string(reinterpret_cast<const char*>(event->data), size), event->isText != 0});
  return EM_TRUE;
}

// A failed connection raises an error and then a close, so the reason is set here and OnClose
// finds done already true.
EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* user) {
  auto& socket = *static_cast<Socket*>(user);
  if (!socket.done)
    socket.End(socket.channel->state == WebSocketState::Connecting ? "Could not connect" : "The connection broke");
  return EM_TRUE;
}

EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* user) {
  auto& socket = *static_cast<Socket*>(user);
  if (socket.done) return EM_TRUE;
  if (socket.channel->state == WebSocketState::Connecting) {
    socket.End("Could not connect");
  } else {
    std::string why = event->reason;
    socket.End(why.empty() ? "Closed by the peer" : "Closed by the peer: " + why);
  }
  return EM_TRUE;
}

class BrowserWebSocketTransport final : public WebSocketTransport {
 public:
  explicit BrowserWebSocketTransport(WebSocketTimeouts timeouts) : timeouts_(timeouts) {}
  ~BrowserWebSocketTransport() override {
    for (auto& socket : sockets_) Forget(*socket);
  }

  // A refusal ends the channel at once and lists nothing, so Poll never sees that socket.
  void Start(std::shared_ptr<WebSocketChannel> channel) override {
    if (!channel->url.starts_with("ws://") && !channel->url.starts_with("wss://"))
      return channel->Ended("Not a ws:// address");
    if (!emscripten_websocket_is_supported()) return channel->Ended("This browser has no WebSockets");
    auto socket = std::make_unique<Socket>();
    socket->channel = std::move(channel);
    socket->maxMessageBytes = timeouts_.maxMessageBytes;
    // Seconds become milliseconds: 10 seconds to connect, started at 5000, gives 15000.
    socket->openBy = emscripten_get_now() + timeouts_.connectSeconds * 1000.0;
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = socket->channel->url.c_str();
    attributes.createOnMainThread = EM_TRUE;
    socket->handle = emscripten_websocket_new(&attributes);
    if (socket->handle <= 0) return socket->channel->Ended("Could not connect");
    // The callbacks keep this raw address, which stays valid when the unique_ptr moves into the
    // list. Registering after the creation loses no event, as the browser delivers them only once
    // this code has returned.
    emscripten_websocket_set_onopen_callback(socket->handle, socket.get(), OnOpen);
    emscripten_websocket_set_onmessage_callback(socket->handle, socket.get(), OnMessage);
    emscripten_websocket_set_onerror_callback(socket->handle, socket.get(), OnError);
    emscripten_websocket_set_onclose_callback(socket->handle, socket.get(), OnClose);
    sockets_.push_back(std::move(socket));
  }

  // The first pass marks and sends, the second closes what is done, and then the list is swept. A
  // socket ended by a callback since the last call, or in the first pass, is gone when this
  // returns.
  void Poll() override {
    const double now = emscripten_get_now();
    for (auto& socket : sockets_) {
      WebSocketChannel& channel = *socket->channel;
      // The channel's own side asked for this, so it gets no Ended from here.
      if (channel.closeAsked) socket->done = true;
      if (!socket->done && channel.state == WebSocketState::Connecting && now > socket->openBy)
        socket->End("Could not connect: no answer");
      if (socket->done || channel.state != WebSocketState::Open) continue;
      while (!channel.toSend.empty()) {
        std::string& bytes = channel.toSend.front();
        if (emscripten_websocket_send_binary(socket->handle, bytes.data(), static_cast<std::uint32_t>(bytes.size())) !=
            EMSCRIPTEN_RESULT_SUCCESS) {
          socket->End("The connection broke");
          break;
        }
        // Removed only after a successful send: bytes refers to this element until then.
        channel.toSend.pop_front();
      }
    }
    for (auto& socket : sockets_)
      if (socket->done) Forget(*socket);
    std::erase_if(sockets_, [](const auto& socket) { return socket->handle == 0; });
  }

  // Counts sockets still connecting too, and ended ones until the next Poll.
  std::size_t openCount() const override { return sockets_.size(); }

 private:
  // Closes the browser's socket; deleting it drops its callbacks, so none reaches a freed Socket.
  static void Forget(Socket& socket) {
    if (socket.handle == 0) return;
    // 1000 is the protocol's code for a normal closure. The close comes first because deleting
    // makes the handle invalid.
    emscripten_websocket_close(socket.handle, 1000, "");
    emscripten_websocket_delete(socket.handle);
    socket.handle = 0;
  }

  WebSocketTimeouts timeouts_;
  // Held by pointer, so a growing or shrinking list never moves a Socket whose address the
  // callbacks hold.
  std::vector<std::unique_ptr<Socket>> sockets_;
};

}  // namespace

std::unique_ptr<WebSocketTransport> MakeBrowserWebSocketTransport(WebSocketTimeouts timeouts) {
  return std::make_unique<BrowserWebSocketTransport>(timeouts);
}

WebSocketClient& InstallBrowserWebSocketClient(Engine& engine, WebSocketTimeouts timeouts) {
  return engine.InstallSystem<WebSocketClient>(
      std::make_unique<WebSocketClient>(engine, MakeBrowserWebSocketTransport(timeouts)));
}

}  // namespace snail::net
