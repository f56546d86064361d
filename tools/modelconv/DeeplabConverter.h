#pragma once

#include "OnnxGraph.h"
#include "TfliteModel.h"

#include <map>

namespace parvello::modelconv {

// Turns a binary person-segmentation network (TFLite, NHWC, one logistic
// output) into the app's "Deeplab" graph (ONNX, NCHW):
//   ImageTensor__0 [1,3,513,513] RGB 0..255
//     -> resize to the network's input, scale by 1/255 -> network logits
//     -> (resize to S×S) -> 21 class scores in PASCAL VOC numbering
//     -> ResizeBilinear_3__0 [21,S,S]
// Background scores 0, person scores logit + 1 and every other class -1000,
// so truncating the scores and taking the arg-max (ties to the lower class)
// marks a position as person exactly when the network's probability is at
// least 0.5.
class DeeplabConverter {
public:
  static constexpr int kInputSize = 513;
  static constexpr int kClasses = 21;
  static constexpr int kPersonClass = 15;

  // Throws std::runtime_error on any construct it does not convert.
  static OnnxGraph convert(const TfliteModel &model, int outputSize);

private:
  using Dims = OnnxGraph::Dims;
  struct Value {
    std::string name;
    Dims nchw;
  };

  DeeplabConverter(const TfliteModel &model) : model_(model) {}
  void build(int outputSize);
  void convertOperator(size_t index, const TfliteModel::Operator &op);
  void convolution(const TfliteModel::Operator &op, bool depthwise);
  void transposedConvolution(const TfliteModel::Operator &op);
  void globalPool(const TfliteModel::Operator &op);
  void resize(const TfliteModel::Operator &op);
  void elementwise(const std::string &onnxOp, const TfliteModel::Operator &op, int activation);
  void unary(const std::string &onnxOp, const TfliteModel::Operator &op);

  const Value &value(int tensor) const;
  std::vector<float> constant(int tensor) const;
  std::string addConstant(const Dims &dims, const std::vector<float> &values);
  void define(int tensor, const std::string &name, const Dims &nchw);
  std::string applyActivation(const std::string &name, int activation);
  std::string fresh(const std::string &stem);

  const TfliteModel &model_;
  OnnxGraph graph_;
  std::map<int, Value> values_;
  std::map<int, std::vector<float>> folded_;
  int counter_ = 0;
  int logitsTensor_ = -1;
};

} // namespace parvello::modelconv
