// Counting of open connections by peer address.
#include "ConnectionLimits.h"

namespace snail::server {

ConnectionLimits::Slot::~Slot() {
  // Moving a slot nulls the source's pointer, so a place is given back once, by its last holder.
  if (limits_) limits_->Release(address_);
}

std::optional<ConnectionLimits::Slot> ConnectionLimits::Admit(const std::string& address, Refusal& refusal) {
  std::lock_guard lock(mutex_);
  refusal = Refusal::None;
  if (open_ >= total_) {
    refusal = Refusal::Total;
    return std::nullopt;
  }
  // The lookup adds a zero count for a new address. The refusal below cannot leave it behind: with
  // a cap of at least 1, a refused address already has connections.
  std::size_t& fromAddress = byAddress_[address];
  if (perAddress_ > 0 && fromAddress >= perAddress_) {
    refusal = Refusal::Address;
    return std::nullopt;
  }
  ++fromAddress;
  ++open_;
  return Slot(this, address);
}

std::optional<ConnectionLimits::Slot> ConnectionLimits::AdmitProxied(Refusal& refusal) {
  std::lock_guard lock(mutex_);
  refusal = Refusal::None;
  if (open_ >= total_) {
    refusal = Refusal::Total;
    return std::nullopt;
  }
  ++open_;
  // The empty address marks a place counted in the total only.
  return Slot(this, {});
}

bool ConnectionLimits::Reassign(Slot& slot, const std::string& address) {
  // Staying put must succeed even when the address is at its cap, since this slot is one of those
  // counted.
  if (slot.address_ == address) return true;
  std::lock_guard lock(mutex_);
  std::size_t& fromAddress = byAddress_[address];
  if (perAddress_ > 0 && fromAddress >= perAddress_) return false;
  ++fromAddress;
  // The old address is released only after the new one has room, so a refusal changes nothing. The
  // total stays as it is.
  ForgetAddress(slot.address_);
  slot.address_ = address;
  return true;
}

void ConnectionLimits::Release(const std::string& address) {
  std::lock_guard lock(mutex_);
  --open_;
  ForgetAddress(address);
}

void ConnectionLimits::ForgetAddress(const std::string& address) {
  if (address.empty()) return;  // a proxy's connection before its first request
  auto it = byAddress_.find(address);
  // Dropping counts that reach zero keeps the map to addresses with open connections.
  if (it != byAddress_.end() && --it->second == 0) byAddress_.erase(it);
}

std::size_t ConnectionLimits::open() const {
  std::lock_guard lock(mutex_);
  return open_;
}

}  // namespace snail::server
