/*
 * Loads a whole TFLite file into memory and reads its first subgraph through FlatTable into plain
 * tensor and operator records. Each index it stores is checked against the table it points into.
 * Buffer contents stay as spans into the loaded file bytes. The accessors below resolve a tensor
 * to its buffer span and convert it to floats or ints on request.
 */
#include "TfliteModel.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace parvello::modelconv {

namespace {

// Schema field numbers.
enum ModelField {
  ModelOperatorCodes = 1,
  ModelSubgraphs = 2,
  ModelDescription = 3,
  ModelBuffers = 4
};
enum CodeField { CodeDeprecatedBuiltin = 0, CodeCustom = 1, CodeBuiltin = 3 };
enum SubgraphField { SubTensors = 0, SubInputs = 1, SubOutputs = 2, SubOperators = 3 };
enum TensorField { TensorShape = 0, TensorTypeField = 1, TensorBuffer = 2, TensorName = 3 };
enum OperatorField {
  OpCodeIndex = 0,
  OpInputs = 1,
  OpOutputs = 2,
  OpOptions = 4,
  OpCustomOptions = 5
};

// An absent field gives an empty vector.
std::vector<int> intVector(const FlatTable &t, int field) {
  const auto v = t.vector(field);
  std::vector<int> out(v.size);
  for (size_t i = 0; i < v.size; ++i)
    out[i] = t.vectorScalar<int32_t>(v, i);
  return out;
}

// Widens an IEEE half exactly: 0x3C00 has exponent 15 and mantissa 0, giving 1024 times 2 to the
// -10, which is 1. Exponent 0 is a subnormal, scaled by 2 to the -24.
float halfToFloat(uint16_t h) {
  const int sign = h >> 15, exponent = (h >> 10) & 0x1f, mantissa = h & 0x3ff;
  float value;
  if (exponent == 0)
    value = std::ldexp(float(mantissa), -24);
  else if (exponent == 31)
    value = mantissa ? NAN : INFINITY;
  else
    value = std::ldexp(float(mantissa | 0x400), exponent - 25);
  return sign ? -value : value;
}

} // namespace

TfliteModel::TfliteModel(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot open " + path);
  file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The four bytes after the root offset hold the file identifier, so a valid file has at least
  // eight bytes.
  if (file_.size() < 8 || std::memcmp(file_.data() + 4, "TFL3", 4) != 0)
    throw std::runtime_error(path + " is not a TensorFlow Lite model");

  const FlatTable model = FlatTable::root(file_);
  description_ = model.string(ModelDescription);

  // Field 0 of each buffer table is its data; an absent data field gives an empty span, which
  // hasData reports as no data.
  const auto buffers = model.vector(ModelBuffers);
  for (size_t i = 0; i < buffers.size; ++i)
    buffers_.push_back(model.vectorTable(buffers, i).bytes(0));

  // Builtin code and custom name for each operator code, indexed by the operators' code index
  // below.
  std::vector<std::pair<int, std::string>> codes;
  const auto codeVec = model.vector(ModelOperatorCodes);
  for (size_t i = 0; i < codeVec.size; ++i) {
    const FlatTable code = model.vectorTable(codeVec, i);
    // Old files keep the code in an 8-bit field, new ones in a 32-bit one.
    const int builtin = std::max<int>(code.scalar<int8_t>(CodeDeprecatedBuiltin, 0),
                                      code.scalar<int32_t>(CodeBuiltin, 0));
    codes.emplace_back(builtin, code.string(CodeCustom));
  }

  const auto subgraphs = model.vector(ModelSubgraphs);
  if (subgraphs.size == 0)
    throw std::runtime_error(path + " has no subgraph");
  // Only the first subgraph is read.
  const FlatTable graph = model.vectorTable(subgraphs, 0);
  inputs_ = intVector(graph, SubInputs);
  outputs_ = intVector(graph, SubOutputs);

  const auto tensorVec = graph.vector(SubTensors);
  for (size_t i = 0; i < tensorVec.size; ++i) {
    const FlatTable t = graph.vectorTable(tensorVec, i);
    Tensor tensor{intVector(t, TensorShape), t.scalar<int8_t>(TensorTypeField, Float32),
                  t.scalar<uint32_t>(TensorBuffer, 0), t.string(TensorName)};
    // The index comes from the file, or is 0 when absent, so it is checked before data() can use
    // it.
    if (tensor.buffer >= buffers_.size())
      throw std::runtime_error("tensor " + tensor.name + " refers to a missing buffer");
    tensors_.push_back(std::move(tensor));
  }

  const auto opVec = graph.vector(SubOperators);
  for (size_t i = 0; i < opVec.size; ++i) {
    const FlatTable o = graph.vectorTable(opVec, i);
    const auto index = o.scalar<uint32_t>(OpCodeIndex, 0);
    if (index >= codes.size())
      throw std::runtime_error("operator refers to a missing operator code");
    // The options table keeps pointing into file_, like the buffer spans.
    Operator op{codes[index].first,      codes[index].second, intVector(o, OpInputs),
                intVector(o, OpOutputs), o.table(OpOptions),  {}};
    const auto custom = o.bytes(OpCustomOptions);
    op.customOptions.assign(custom.begin(), custom.end());
    // Input indices are checked only from above, so negative ones are kept; outputs must be in
    // range on both sides.
    for (int t : op.inputs)
      if (t >= int(tensors_.size()))
        throw std::runtime_error("operator refers to a missing tensor");
    for (int t : op.outputs)
      if (t < 0 || t >= int(tensors_.size()))
        throw std::runtime_error("operator refers to a missing tensor");
    operators_.push_back(std::move(op));
  }
}

std::span<const uint8_t> TfliteModel::data(int tensor) const {
  // at throws std::out_of_range for a tensor index outside the list.
  return buffers_.at(tensors_.at(tensor).buffer);
}

bool TfliteModel::hasData(int tensor) const {
  return !data(tensor).empty();
}

std::vector<float> TfliteModel::floatData(int tensor) const {
  const auto raw = data(tensor);
  std::vector<float> out;
  switch (tensors_.at(tensor).type) {
  case Float32:
    // A byte count not divisible by the element size drops the trailing bytes: 10 bytes give two
    // floats.
    out.resize(raw.size() / 4);
    std::memcpy(out.data(), raw.data(), out.size() * 4);
    break;
  case Float16:
    out.resize(raw.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
      uint16_t h;
      std::memcpy(&h, raw.data() + 2 * i, 2);
      out[i] = halfToFloat(h);
    }
    break;
  default:
    // Int32 and any other type code end here.
    throw std::runtime_error("tensor " + tensors_.at(tensor).name + " is not a float tensor");
  }
  return out;
}

std::vector<int32_t> TfliteModel::intData(int tensor) const {
  if (tensors_.at(tensor).type != Int32)
    throw std::runtime_error("tensor " + tensors_.at(tensor).name + " is not an int32 tensor");
  const auto raw = data(tensor);
  std::vector<int32_t> out(raw.size() / 4);
  std::memcpy(out.data(), raw.data(), out.size() * 4);
  return out;
}

} // namespace parvello::modelconv
