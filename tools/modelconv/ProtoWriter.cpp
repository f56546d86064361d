/*
 * Implements the wire encoding. Each field is a key varint of field number and wire type, followed
 * by a varint, four raw bytes, or a length-prefixed byte string.
 */
#include "ProtoWriter.h"

#include <cstring>

namespace parvello::modelconv {

namespace {
enum WireType { WireVarint = 0, WireLength = 2, WireFixed32 = 5 };
}

void ProtoWriter::rawVarint(uint64_t value) {
  // Seven bits per byte, low bits first, with the high bit marking that more bytes follow: 300
  // becomes 0xAC 0x02.
  while (value >= 0x80) {
    data_.push_back(char(value & 0x7f) | char(0x80));
    value >>= 7;
  }
  data_.push_back(char(value));
}

void ProtoWriter::key(int field, int wireType) {
  rawVarint(uint64_t(field) << 3 | wireType);
}

void ProtoWriter::varint(int field, uint64_t value) {
  key(field, WireVarint);
  rawVarint(value);
}

void ProtoWriter::float32(int field, float value) {
  key(field, WireFixed32);
  char raw[4];
  std::memcpy(raw, &value, 4); // little-endian host, as the wire format wants
  data_.append(raw, 4);
}

void ProtoWriter::bytes(int field, std::string_view value) {
  key(field, WireLength);
  rawVarint(value.size());
  data_.append(value);
}

} // namespace parvello::modelconv
