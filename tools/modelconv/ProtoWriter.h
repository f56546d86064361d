#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parvello::modelconv {

// Encodes one protocol-buffers message in the wire format, field by field.
class ProtoWriter {
public:
  void varint(int field, uint64_t value);
  void int64(int field, int64_t value) { varint(field, uint64_t(value)); }
  void float32(int field, float value);
  void bytes(int field, std::string_view value);
  void message(int field, const ProtoWriter &sub) { bytes(field, sub.data()); }

  const std::string &data() const { return data_; }

private:
  void key(int field, int wireType);
  void rawVarint(uint64_t value);

  std::string data_;
};

} // namespace parvello::modelconv
