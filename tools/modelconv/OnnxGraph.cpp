/*
 * Turns the graph recorded by the add calls into an ONNX ModelProto using ProtoWriter. Each
 * sub-message is encoded first and then embedded as bytes. Nodes, initializers, inputs and outputs
 * are written in the order they were added.
 */
#include "OnnxGraph.h"

#include "ProtoWriter.h"

#include <cstring>

namespace parvello::modelconv {

namespace {

// Field numbers and enums of onnx.proto.
enum DataType { Float = 1, Int64 = 7 };
enum AttributeType { AttrFloat = 1, AttrInt = 2, AttrString = 3, AttrInts = 7 };

// Copies the elements' bytes in host order, for the initializer's raw data field.
template <typename T> std::string rawBytes(const std::vector<T> &values) {
  std::string raw(values.size() * sizeof(T), '\0');
  std::memcpy(raw.data(), values.data(), raw.size());
  return raw;
}

// Builds a ValueInfoProto: the name, then a tensor type whose element type is always float and
// whose shape has one dim_value per entry of dims.
ProtoWriter valueInfo(const std::string &name, const OnnxGraph::Dims &dims) {
  ProtoWriter shape;
  for (int64_t d : dims) {
    ProtoWriter dim;
    dim.int64(1, d); // dim_value
    shape.message(1, dim);
  }
  ProtoWriter tensorType;
  tensorType.int64(1, Float); // elem_type
  tensorType.message(2, shape);
  ProtoWriter type;
  type.message(1, tensorType); // tensor_type
  ProtoWriter info;
  info.bytes(1, name);
  info.message(2, type);
  return info;
}

// The variant alternative picks both the value field and the type tag written to field 20; a Dims
// value becomes repeated ints, one per element.
ProtoWriter attribute(const OnnxGraph::Attribute &a) {
  ProtoWriter w;
  w.bytes(1, a.name);
  if (auto *i = std::get_if<int64_t>(&a.value)) {
    w.int64(3, *i);
    w.int64(20, AttrInt);
  } else if (auto *f = std::get_if<float>(&a.value)) {
    w.float32(2, *f);
    w.int64(20, AttrFloat);
  } else if (auto *s = std::get_if<std::string>(&a.value)) {
    w.bytes(4, *s);
    w.int64(20, AttrString);
  } else {
    for (int64_t v : std::get<OnnxGraph::Dims>(a.value))
      w.int64(8, v);
    w.int64(20, AttrInts);
  }
  return w;
}

} // namespace

void OnnxGraph::addInput(const std::string &name, const Dims &dims) {
  inputs_.emplace_back(name, dims);
}

void OnnxGraph::addOutput(const std::string &name, const Dims &dims) {
  outputs_.emplace_back(name, dims);
}

void OnnxGraph::addNode(const std::string &opType, const std::vector<std::string> &inputs,
                        const std::string &output, const std::vector<Attribute> &attributes) {
  nodes_.push_back({opType, inputs, output, attributes});
}

void OnnxGraph::addFloats(const std::string &name, const Dims &dims,
                          const std::vector<float> &values) {
  initializers_.push_back({name, dims, Float, rawBytes(values)});
}

void OnnxGraph::addInt64s(const std::string &name, const Dims &dims,
                          const std::vector<int64_t> &values) {
  initializers_.push_back({name, dims, Int64, rawBytes(values)});
}

std::string OnnxGraph::serialize(const std::string &producer, const std::string &doc,
                                 int opset) const {
  ProtoWriter graph;
  for (size_t n = 0; n < nodes_.size(); ++n) {
    const Node &node = nodes_[n];
    ProtoWriter w;
    for (const auto &in : node.inputs)
      w.bytes(1, in);
    w.bytes(2, node.output);
    // Names join the op type and the node's index among all nodes, e.g. a Conv at index 3 is
    // Conv_3, so they stay unique.
    w.bytes(3, node.opType + "_" + std::to_string(n));
    w.bytes(4, node.opType);
    for (const auto &a : node.attributes)
      w.message(5, attribute(a));
    graph.message(1, w);
  }
  graph.bytes(2, "deeplab");
  for (const auto &init : initializers_) {
    ProtoWriter t;
    for (int64_t d : init.dims)
      t.int64(1, d);
    // Field 2 holds the data type set by addFloats or addInt64s.
    t.int64(2, init.dataType);
    t.bytes(8, init.name);
    t.bytes(9, init.raw);
    graph.message(5, t);
  }
  for (const auto &[name, dims] : inputs_)
    graph.message(11, valueInfo(name, dims));
  for (const auto &[name, dims] : outputs_)
    graph.message(12, valueInfo(name, dims));

  ProtoWriter opsetId;
  // An empty domain selects the default ONNX operator set, at the version given by opset.
  opsetId.bytes(1, "");
  opsetId.int64(2, opset);

  ProtoWriter model;
  model.int64(1, 7); // IR version 7 goes with opset 13/14
  model.bytes(2, producer);
  model.bytes(6, doc);
  model.message(7, graph);
  model.message(8, opsetId);
  return model.data();
}

} // namespace parvello::modelconv
