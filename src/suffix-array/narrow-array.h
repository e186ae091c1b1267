#ifndef RELIEF_SUFFIX_ARRAY_NARROW_ARRAY_H
#define RELIEF_SUFFIX_ARRAY_NARROW_ARRAY_H

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "relief/suffix-array/held-array.h"

// Unsigned numbers up to a bound known before they are written, each held in
// the narrowest of 1, 2, 4 and 8 bytes that holds the bound: the LCP array
// of a bacterium fits in 2 bytes a suffix where its positions take 4. Loops
// over the numbers take the typed array once, through visit, rather than a
// width test per number.
class NarrowArray {
 public:
  NarrowArray() = default;
  NarrowArray(std::size_t size, std::uint64_t largest) {
    if (largest <= UINT8_MAX)
      numbers = HeldArray(std::vector<std::uint8_t>(size));
    else if (largest <= UINT16_MAX)
      numbers = HeldArray(std::vector<std::uint16_t>(size));
    else if (largest <= UINT32_MAX)
      numbers = HeldArray(std::vector<std::uint32_t>(size));
    else
      numbers = HeldArray(std::vector<std::uint64_t>(size));
  }
  // Numbers of one of the four widths, made elsewhere or mapped.
  template <class T>
  explicit NarrowArray(HeldArray<T> held) : numbers(std::move(held)) {}

  std::size_t size() const {
    return std::visit([](const auto& v) { return v.size(); }, numbers);
  }
  // Bytes per number: 1, 2, 4 or 8.
  int width() const {
    return std::visit([](const auto& v) { return static_cast<int>(sizeof v[0]); }, numbers);
  }

  // f(p), p the first number as a pointer to std::uint8_t, 16, 32 or 64;
  // visitMutable's p is null for mapped numbers.
  template <class F>
  decltype(auto) visit(F&& f) const {
    return std::visit([&f](const auto& v) -> decltype(auto) { return f(v.data()); }, numbers);
  }
  template <class F>
  decltype(auto) visitMutable(F&& f) {
    return std::visit([&f](auto& v) -> decltype(auto) { return f(v.writable()); }, numbers);
  }

  std::uint64_t operator[](std::size_t k) const {
    return visit([k](const auto* p) { return static_cast<std::uint64_t>(p[k]); });
  }

  std::size_t size_in_bytes() const {
    return sizeof *this + std::visit([](const auto& v) { return v.size_in_bytes(); }, numbers);
  }

 private:
  std::variant<HeldArray<std::uint8_t>, HeldArray<std::uint16_t>, HeldArray<std::uint32_t>,
               HeldArray<std::uint64_t>>
      numbers;
};

#endif
