// Caps on open connections: in all, and from one client address (the peer's, or behind a trusted
// proxy the client's it names).
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace snail::server {

// Thread-safe. A connection holds its place with a Slot from Admit until the slot is destroyed.
class ConnectionLimits {
 public:
  // `perAddress` 0: no cap per address (behind a proxy every connection comes from its address).
  ConnectionLimits(std::size_t total, std::size_t perAddress) : total_(total), perAddress_(perAddress) {}
  ConnectionLimits(const ConnectionLimits&) = delete;
  ConnectionLimits& operator=(const ConnectionLimits&) = delete;

  class Slot {
   public:
    Slot(Slot&& other) noexcept : limits_(other.limits_), address_(std::move(other.address_)) {
      other.limits_ = nullptr;
    }
    Slot& operator=(Slot&&) = delete;
    ~Slot();
    // Moves this place to `address` (a proxy's next request may come from another client); false,
    // with the place left as it was, when `address` holds its cap of connections already.
    bool MoveTo(const std::string& address) { return !limits_ || limits_->Reassign(*this, address); }

   private:
    friend class ConnectionLimits;
    Slot(ConnectionLimits* limits, std::string address) : limits_(limits), address_(std::move(address)) {}
    ConnectionLimits* limits_;
    std::string address_;
  };

  enum class Refusal { None, Total, Address };
  // A place for a new connection from `address`, or why there is none.
  std::optional<Slot> Admit(const std::string& address, Refusal& refusal);
  // A place for a connection from a trusted proxy: counted in all, and against no address until
  // Slot::MoveTo gives it the address of the client it carries.
  std::optional<Slot> AdmitProxied(Refusal& refusal);

  std::size_t total() const { return total_; }
  std::size_t perAddress() const { return perAddress_; }
  std::size_t open() const;

 private:
  void Release(const std::string& address);
  bool Reassign(Slot& slot, const std::string& address);
  // Under the lock: one connection fewer from `address`.
  void ForgetAddress(const std::string& address);

  const std::size_t total_;
  const std::size_t perAddress_;
  mutable std::mutex mutex_;
  std::size_t open_ = 0;
  std::unordered_map<std::string, std::size_t> byAddress_;
};

}  // namespace snail::server
