/*
 * Walks a FlatBuffers binary held as a byte span, without copying it. root finds the first table,
 * each table locates its vtable, and field lookups go through fieldOffset, then follow for offsets
 * to tables, vectors and strings. A field whose vtable slot is zero or lies past the vtable reads
 * as absent, giving a default table, an empty vector or the fallback.
 */
#include "FlatTable.h"

namespace parvello::modelconv {

FlatTable::FlatTable(std::span<const uint8_t> data, size_t pos) : data_(data), pos_(pos) {
  // The table starts with a signed offset back to its vtable; e.g. pos 20 and back 8 put the
  // vtable at 12.
  const auto back = read<int32_t>(pos_);
  const int64_t vt = int64_t(pos_) - back;
  if (vt < 0 || size_t(vt) >= data_.size())
    throw std::runtime_error("flatbuffer: vtable outside the file");
  vtable_ = size_t(vt);
  vtableSize_ = read<uint16_t>(vtable_);
}

FlatTable FlatTable::root(std::span<const uint8_t> data) {
  // A probe with only data set lets follow read the root offset at byte 0 without the
  // constructor's vtable lookup.
  FlatTable probe;
  probe.data_ = data;
  return FlatTable(data, probe.follow(0));
}

uint16_t FlatTable::fieldOffset(int field) const {
  // Vtable slots come after its own size and the table size, two bytes each, so field 0 is at byte
  // 4 and a 6-byte vtable holds only field 0.
  const size_t entry = 4 + 2 * size_t(field);
  if (!valid() || entry + 2 > vtableSize_)
    return 0;
  return read<uint16_t>(vtable_ + entry);
}

size_t FlatTable::follow(size_t at) const {
  // Offsets count from their own position.
  const size_t target = at + read<uint32_t>(at);
  if (target >= data_.size())
    throw std::runtime_error("flatbuffer: offset outside the file");
  return target;
}

FlatTable FlatTable::table(int field) const {
  const uint16_t off = fieldOffset(field);
  return off ? FlatTable(data_, follow(pos_ + off)) : FlatTable();
}

FlatTable::Vector FlatTable::vector(int field) const {
  const uint16_t off = fieldOffset(field);
  if (!off)
    return {};
  const size_t at = follow(pos_ + off);
  return {read<uint32_t>(at), at + 4};
}

FlatTable FlatTable::vectorTable(const Vector &v, size_t i) const {
  if (i >= v.size)
    throw std::runtime_error("flatbuffer: vector index out of range");
  return FlatTable(data_, follow(v.start + 4 * i));
}

std::span<const uint8_t> FlatTable::bytes(int field) const {
  const Vector v = vector(field);
  if (v.start + v.size > data_.size())
    throw std::runtime_error("flatbuffer: byte vector past the end of the file");
  return data_.subspan(v.start, v.size);
}

std::string FlatTable::string(int field) const {
  const auto raw = bytes(field);
  return std::string(raw.begin(), raw.end());
}

} // namespace parvello::modelconv
