/*
 * Keeps a set of enumeration members as the bits of one unsigned integer, where bit n stands for
 * the member whose value is n. The class template checks at compile time that E is an enum and
 * that Storage is unsigned. Members are added one at a time, or the whole word is taken as is with
 * FromBits. Union, intersection and equality all work on the raw words.
 */
#pragma once
// A small bit set over an enumeration whose members are consecutive bit
// numbers starting at 0, stored in an unsigned integer of a fixed width.

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace dbv {

template <typename E, typename Storage>
class EnumSet {
  static_assert(std::is_enum_v<E>);
  static_assert(std::is_unsigned_v<Storage>);

 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  static constexpr EnumSet FromBits(Storage bits) {
    EnumSet s;
    s.bits_ = bits;
    return s;
  }

  constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr void Include(E m) { bits_ = static_cast<Storage>(bits_ | Bit(m)); }
  constexpr void Exclude(E m) { bits_ = static_cast<Storage>(bits_ & ~Bit(m)); }
  constexpr void Set(E m, bool on) { on ? Include(m) : Exclude(m); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Storage Bits() const { return bits_; }

  constexpr EnumSet operator|(EnumSet o) const { return FromBits(static_cast<Storage>(bits_ | o.bits_)); }
  constexpr EnumSet operator&(EnumSet o) const { return FromBits(static_cast<Storage>(bits_ & o.bits_)); }
  friend constexpr bool operator==(EnumSet a, EnumSet b) { return a.bits_ == b.bits_; }

 private:
  // Shifts 1 left by the member's value, so a member of value 3 gives 0x8. Member values must stay
  // below the bit width of Storage.
  static constexpr Storage Bit(E m) { return static_cast<Storage>(Storage{1} << static_cast<unsigned>(m)); }
  Storage bits_ = 0;
};

}  // namespace dbv
