#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

namespace parvello::modelconv {

// Read-only access to a FlatBuffers binary: tables, vectors, strings and
// scalars, looked up by field index. Every read is bounds-checked and throws
// std::runtime_error on a malformed buffer.
class FlatTable {
public:
  FlatTable() = default;
  FlatTable(std::span<const uint8_t> data, size_t pos);

  // The root table of a buffer.
  static FlatTable root(std::span<const uint8_t> data);

  bool valid() const { return !data_.empty(); }

  template <typename T> T scalar(int field, T fallback) const;
  FlatTable table(int field) const;
  std::string string(int field) const;

  // A vector field: its element count and where its elements start.
  struct Vector {
    size_t size = 0;
    size_t start = 0;
  };
  Vector vector(int field) const;
  template <typename T> T vectorScalar(const Vector &v, size_t i) const;
  FlatTable vectorTable(const Vector &v, size_t i) const;
  std::span<const uint8_t> bytes(int field) const;

private:
  uint16_t fieldOffset(int field) const;
  size_t follow(size_t at) const;
  template <typename T> T read(size_t at) const;

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  size_t vtable_ = 0;
  uint16_t vtableSize_ = 0;
};

} // namespace parvello::modelconv

namespace parvello::modelconv {

template <typename T> T FlatTable::read(size_t at) const {
  if (at > data_.size() || data_.size() - at < sizeof(T))
    throw std::runtime_error("flatbuffer: read past the end of the file");
  T value;
  std::memcpy(&value, data_.data() + at, sizeof(T));
  return value;
}

template <typename T> T FlatTable::scalar(int field, T fallback) const {
  const uint16_t off = fieldOffset(field);
  return off ? read<T>(pos_ + off) : fallback;
}

template <typename T> T FlatTable::vectorScalar(const Vector &v, size_t i) const {
  if (i >= v.size)
    throw std::runtime_error("flatbuffer: vector index out of range");
  return read<T>(v.start + i * sizeof(T));
}

} // namespace parvello::modelconv
