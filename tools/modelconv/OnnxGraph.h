/*
 * Declares a builder that only records what the add calls pass in; nothing is encoded until
 * serialize.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace parvello::modelconv {

// An ONNX graph under construction: float inputs and outputs, nodes with
// attributes, and constant initializers. serialize() yields a ModelProto.
class OnnxGraph {
public:
  using Dims = std::vector<int64_t>;
  struct Attribute {
    std::string name;
    // Each alternative maps to one ONNX attribute type: int, float, string or ints.
    std::variant<int64_t, float, std::string, Dims> value;
  };

  void addInput(const std::string &name, const Dims &dims);
  void addOutput(const std::string &name, const Dims &dims);
  void addNode(const std::string &opType, const std::vector<std::string> &inputs,
               const std::string &output, const std::vector<Attribute> &attributes = {});
  void addFloats(const std::string &name, const Dims &dims, const std::vector<float> &values);
  void addInt64s(const std::string &name, const Dims &dims, const std::vector<int64_t> &values);

  std::string serialize(const std::string &producer, const std::string &doc, int opset) const;

private:
  struct Node {
    std::string opType;
    std::vector<std::string> inputs;
    std::string output;
    std::vector<Attribute> attributes;
  };
  struct Initializer {
    std::string name;
    Dims dims;
    // One of the file-local DataType values, Float or Int64.
    int dataType;
    // Tensor contents as bytes, copied in host byte order.
    std::string raw;
  };

  // Name and shape of each graph input; the element type is always written as float.
  std::vector<std::pair<std::string, Dims>> inputs_;
  std::vector<std::pair<std::string, Dims>> outputs_;
  std::vector<Node> nodes_;
  std::vector<Initializer> initializers_;
};

} // namespace parvello::modelconv
