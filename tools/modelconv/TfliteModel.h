#pragma once

#include "FlatTable.h"

#include <string>
#include <vector>

namespace parvello::modelconv {

// The parts of a TensorFlow Lite model (first subgraph only) that a graph
// converter needs. Field numbers follow the TFLite flatbuffer schema.
class TfliteModel {
public:
  enum TensorType { Float32 = 0, Float16 = 1, Int32 = 2 };
  enum Builtin {
    Add = 0,
    AveragePool2D = 1,
    Conv2D = 3,
    DepthwiseConv2D = 4,
    Dequantize = 6,
    Logistic = 14,
    Mul = 18,
    Relu = 19,
    ResizeBilinear = 23,
    Custom = 32,
    Mean = 40,
    HardSwish = 117,
  };

  struct Tensor {
    std::vector<int> shape;
    int type = Float32;
    uint32_t buffer = 0;
    std::string name;
  };
  struct Operator {
    int builtin = -1;
    std::string customCode;
    std::vector<int> inputs;
    std::vector<int> outputs;
    FlatTable options;
    std::vector<uint8_t> customOptions;
  };

  // Throws std::runtime_error when the file is missing or not a TFLite model.
  explicit TfliteModel(const std::string &path);
  TfliteModel(const TfliteModel &) = delete;
  TfliteModel &operator=(const TfliteModel &) = delete;

  const std::string &description() const { return description_; }
  const std::vector<Tensor> &tensors() const { return tensors_; }
  const std::vector<Operator> &operators() const { return operators_; }
  const std::vector<int> &inputs() const { return inputs_; }
  const std::vector<int> &outputs() const { return outputs_; }

  // Whether the tensor's contents are stored in the file.
  bool hasData(int tensor) const;
  // Stored contents as floats (float16 widened exactly); throws for other types.
  std::vector<float> floatData(int tensor) const;
  std::vector<int32_t> intData(int tensor) const;

private:
  std::span<const uint8_t> data(int tensor) const;

  std::vector<uint8_t> file_;
  std::string description_;
  std::vector<Tensor> tensors_;
  std::vector<Operator> operators_;
  std::vector<int> inputs_;
  std::vector<int> outputs_;
  std::vector<std::span<const uint8_t>> buffers_;
};

} // namespace parvello::modelconv
