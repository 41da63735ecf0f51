// The race messages' bytes.
#include "online/RaceMessage.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace snail {

namespace {

using namespace race_message;

// Looked up with the body's variant index, so the order must follow RaceMessageBody; a kind added
// there without a name here still compiles and gets an empty name.
constexpr std::array<std::string_view, std::variant_size_v<RaceMessageBody>> kKindNames = {
    "Snapshot", "Field", "Start",      "FalconAttack",  "BonusPlaced", "BonusTaken",   "Finish",
    "Resume",   "End",   "BarStopped", "BarrierBroken", "Struck",      "BonusTouched", "Crossed",
};

// Each kind's fields in their order on the wire, for the writer and the reader alike.
template <class Archive>
void Fields(Archive& a, Snapshot& s) {
  a(s.position);
  a(s.velocity);
  a(s.anim);
  a(s.flags);
}
template <class Archive>
void Fields(Archive& a, Field& f) {
  a(f.seed);
  a(f.barriers[0]);
  a(f.barriers[1]);
}
template <class Archive>
void Fields(Archive& a, FalconAttack& f) {
  a.Lane(f.lane);
}
template <class Archive>
void Fields(Archive& a, BonusPlaced& b) {
  a(b.kind);
  a.Lane(b.lane);
  a(b.x);
}
template <class Archive>
void Fields(Archive& a, BonusTaken& b) {
  a.Lane(b.lane);
}
template <class Archive>
void Fields(Archive& a, Finish& f) {
  a.Lane(f.winner);
}
template <class Archive>
void Fields(Archive& a, BarStopped& b) {
  a(b.zone);
}
template <class Archive>
void Fields(Archive& a, BarrierBroken& b) {
  a(b.index);
}
// The kinds that carry nothing but the header.
template <class Archive, class Body>
void Fields(Archive& /*a*/, Body& /*body*/) {}

// Appends each value to the caller's string, which must outlive the writer.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  template <class T>
  void operator()(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      (*this)(static_cast<std::uint8_t>(value));
    } else {
      // Little-endian whatever the machine; a float by its bits.
      std::uint32_t bits = 0;
      if constexpr (std::is_integral_v<T>) {
        bits = value;
      } else {
        static_assert(std::is_same_v<T, float>);
        std::memcpy(&bits, &value, sizeof bits);
      }
      // Lowest byte first, as many bytes as the type has: a 16-bit 0x0102 goes out as 02 01.
      for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
  }
  // Writes a plain byte; it exists so that Fields can make the same call on both archives, and the
  // range check is the Reader's.
  void Lane(std::uint8_t lane) { (*this)(lane); }

 private:
  std::string& out_;
};

// Eats the input from the front and remembers the first failure instead of throwing, so Fields can
// run to its end and Decode checks once afterwards.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <class T>
  void operator()(T& value) {
    if constexpr (std::is_enum_v<T>) {
      std::uint8_t raw = 0;
      (*this)(raw);
      // This bound applies to every enum read here, so a field of another enum type would need its
      // own limit.
      if (raw > static_cast<std::uint8_t>(SnailAnimState::Breaking)) Fail("animation state out of range");
      value = static_cast<T>(raw);
    } else {
      if (in_.size() < sizeof(T)) {
        // The value keeps what it held and nothing is consumed.
        Fail("too short");
        return;
      }
      std::uint32_t bits = 0;
      for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[i])) << (8 * i);
      in_.remove_prefix(sizeof(T));
      if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(bits);
      } else {
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) Fail("not a finite number");
      }
    }
  }
  void Lane(std::uint8_t& lane) {
    (*this)(lane);
    if (lane > 1) Fail("no such lane");
  }
  void Fail(const std::string& why) {
    // Later failures often follow from the first, so only the first text is kept.
    if (error_.empty()) error_ = why;
  }
  bool done() const { return in_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string_view in_;
  std::string error_;
};

// The body of kind `index`, default-made, for the reader to fill.
template <std::size_t... I>
std::optional<RaceMessageBody> MakeBody(std::size_t index, std::index_sequence<I...> /*all*/) {
  std::optional<RaceMessageBody> body;
  // The fold stops at the matching alternative; an index beyond the last one matches none and
  // leaves the optional empty.
  static_cast<void>(((index == I && (body.emplace(std::in_place_index<I>), true)) || ...));
  return body;
}

}  // namespace

std::string RaceMessage::Encode() const {
  std::string out;
  Writer w(out);
  // The header is 1 + 2 + 4 + 2 + 2 = 11 bytes, which kHeaderBytes must equal; a Snapshot adds 10,
  // making 21.
  w(static_cast<std::uint8_t>(body.index() + 1));
  w(sequence);
  w(tick);
  w(echo);
  w(echoDelayMs);
  // The visit needs a non-const body: a const one would match the catch-all Fields and write no
  // fields at all.
  RaceMessageBody copy = body;
  std::visit([&](auto& b) { Fields(w, b); }, copy);
  return out;
}

std::optional<RaceMessage> RaceMessage::Decode(std::string_view bytes, std::string& error) {
  Reader r(bytes);
  std::uint8_t kind = 0;
  RaceMessage message;
  r(kind);
  // Kind 1 gives index 0; kind 0 wraps to a huge index and so gets no body.
  auto body =
      MakeBody(static_cast<std::size_t>(kind) - 1, std::make_index_sequence<std::variant_size_v<RaceMessageBody>>());
  if (r.error().empty() && (kind == 0 || !body)) r.Fail("unknown kind " + std::to_string(kind));
  r(message.sequence);
  r(message.tick);
  r(message.echo);
  r(message.echoDelayMs);
  // Must come before the body is read, since an unknown kind leaves no body to dereference.
  if (!r.error().empty()) {
    error = r.error();
    return std::nullopt;
  }
  std::visit([&](auto& b) { Fields(r, b); }, *body);
  // Each kind has a fixed size, so leftover bytes reject the message.
  if (r.error().empty() && !r.done()) r.Fail("too long");
  if (!r.error().empty()) {
    error = std::string(kKindNames[body->index()]) + " " + r.error();
    return std::nullopt;
  }
  message.body = *body;
  return message;
}

std::string_view RaceMessage::KindName() const { return kKindNames[body.index()]; }

}  // namespace snail
