/*
 * Converts a TFLite person-segmentation network into the app's ONNX graph. convert builds a
 * private converter whose build emits the image preprocessing, then walks the TFLite operators in
 * list order, skipping the final logistic. Each operator handler looks up its inputs with value(),
 * emits ONNX nodes under names from fresh(), and records its output with define(), which checks
 * the computed NCHW shape against the model's declared NHWC shape. Dequantize outputs emit no
 * node: their float data goes into folded_, where constant() finds it for later weights and
 * biases. build then appends the fixed class-score head to the logits that fed the logistic.
 */
#include "DeeplabConverter.h"

#include <array>
#include <stdexcept>

namespace parvello::modelconv {

namespace {

using Op = TfliteModel::Operator;
using Attr = OnnxGraph::Attribute;

// Option field numbers of the TFLite schema.
enum Padding { PadSame = 0, PadValid = 1 };
// Fused-activation codes; applyActivation accepts only these two and throws on any other.
enum Activation { ActNone = 0, ActRelu = 1 };

// TFLite's padding rule for one spatial axis: the output size and the
// padding before and after (SAME puts the odd pixel after).
struct AxisPadding {
  // out is the output length along the axis; before and after are the padding added at each end.
  int64_t out, before, after;
};

// Example: SAME, in 64, kernel 3, stride 2, dilation 1: effective 3, out 32, total 31·2+3−64 = 1,
// so before 0 and after 1. VALID with in 65: (65−3+2)/2 = 32 and no padding.
AxisPadding pad(int padding, int64_t in, int64_t kernel, int64_t stride, int64_t dilation) {
  const int64_t effective = (kernel - 1) * dilation + 1;
  if (stride < 1 || dilation < 1)
    throw std::runtime_error("invalid stride or dilation");
  if (padding == PadValid)
    return {(in - effective + stride) / stride, 0, 0};
  const int64_t out = (in + stride - 1) / stride;
  // The clamp stops the padding from going negative when the window already fits, for example when
  // the kernel is smaller than the stride.
  const int64_t total = std::max<int64_t>((out - 1) * stride + effective - in, 0);
  return {out, total / 2, total - total / 2};
}

// Reorders a 4-D array: output axis i is input axis perm[i].
std::vector<float> permute(const std::vector<float> &in, const std::array<int64_t, 4> &dims,
                           const std::array<int, 4> &perm, OnnxGraph::Dims *outDims) {
  // The product of the dims must equal the element count; otherwise the index arithmetic below
  // would read out of range.
  if (int64_t(in.size()) != dims[0] * dims[1] * dims[2] * dims[3])
    throw std::runtime_error("weight size does not match its shape");
  // stride holds the row-major strides of the input. The loops walk the output in row-major order
  // and read the input through the stride of each source axis. For example, perm {0,3,1,2} turns
  // [O,KH,KW,I] into [O,I,KH,KW].
  std::array<int64_t, 4> od, stride{dims[1] * dims[2] * dims[3], dims[2] * dims[3], dims[3], 1};
  for (int i = 0; i < 4; ++i)
    od[i] = dims[perm[i]];
  std::vector<float> out(in.size());
  size_t o = 0;
  for (int64_t a = 0; a < od[0]; ++a)
    for (int64_t b = 0; b < od[1]; ++b)
      for (int64_t c = 0; c < od[2]; ++c)
        for (int64_t d = 0; d < od[3]; ++d)
          out[o++] = in[a * stride[perm[0]] + b * stride[perm[1]] + c * stride[perm[2]] +
                        d * stride[perm[3]]];
  *outDims = {od[0], od[1], od[2], od[3]};
  return out;
}

// Throws for any tensor that is not 4-D, so callers can index all four axes.
std::array<int64_t, 4> shape4(const TfliteModel &model, int tensor) {
  const auto &s = model.tensors().at(tensor).shape;
  if (s.size() != 4)
    throw std::runtime_error("expected a 4-D tensor: " + model.tensors().at(tensor).name);
  return {s[0], s[1], s[2], s[3]};
}

// Reads the index-th 4-byte integer of the custom options, in host byte order, and throws when the
// buffer is too short to hold it.
int32_t customInt(const Op &op, size_t index) {
  if (op.customOptions.size() < 4 * (index + 1))
    throw std::runtime_error("short custom options for " + op.customCode);
  int32_t v;
  std::memcpy(&v, op.customOptions.data() + 4 * index, 4);
  return v;
}

} // namespace

// The converter is single-use: the graph is moved out, and the temporary converter is discarded.
OnnxGraph DeeplabConverter::convert(const TfliteModel &model, int outputSize) {
  DeeplabConverter converter(model);
  converter.build(outputSize);
  return std::move(converter.graph_);
}

// One counter is shared by all stems, so every name is unique; fresh("conv") then fresh("relu")
// gives conv_0 and relu_1.
std::string DeeplabConverter::fresh(const std::string &stem) {
  return stem + "_" + std::to_string(counter_++);
}

// This relies on the operator list being in dependency order; an input whose producer comes later
// makes this throw.
const DeeplabConverter::Value &DeeplabConverter::value(int tensor) const {
  const auto it = values_.find(tensor);
  if (it == values_.end())
    throw std::runtime_error("tensor used before it is computed: " +
                             model_.tensors().at(tensor).name);
  return it->second;
}

// Folded Dequantize results take priority over the model's own buffers.
std::vector<float> DeeplabConverter::constant(int tensor) const {
  if (const auto it = folded_.find(tensor); it != folded_.end())
    return it->second;
  if (!model_.hasData(tensor))
    throw std::runtime_error("expected constant data in " + model_.tensors().at(tensor).name);
  return model_.floatData(tensor);
}

// Each call adds a separately named initializer, even for identical values.
std::string DeeplabConverter::addConstant(const Dims &dims, const std::vector<float> &values) {
  const std::string name = fresh("const");
  graph_.addFloats(name, dims, values);
  return name;
}

// Records the ONNX value that stands for a TFLite tensor, after checking that
// the shape we computed is the one the model declares.
void DeeplabConverter::define(int tensor, const std::string &name, const Dims &nchw) {
  // A 4-D shape [1,H,W,C] becomes [1,C,H,W], so [1,257,257,16] is compared as [1,16,257,257].
  // Other ranks are compared unchanged.
  const auto &s = model_.tensors().at(tensor).shape;
  const Dims declared = s.size() == 4 ? Dims{s[0], s[3], s[1], s[2]} : Dims(s.begin(), s.end());
  if (declared != nchw)
    throw std::runtime_error("computed shape differs from the model's for " +
                             model_.tensors().at(tensor).name);
  // A tensor defined twice keeps only the later value.
  values_[tensor] = {name, nchw};
}

// Returns the input name unchanged when there is no activation; otherwise it returns the name of
// an added Relu node.
std::string DeeplabConverter::applyActivation(const std::string &name, int activation) {
  if (activation == ActNone)
    return name;
  if (activation != ActRelu)
    throw std::runtime_error("unsupported fused activation " + std::to_string(activation));
  const std::string out = fresh("relu");
  graph_.addNode("Relu", {name}, out);
  return out;
}

void DeeplabConverter::build(int outputSize) {
  // Both the input and the output must be single tensors.
  if (model_.inputs().size() != 1 || model_.outputs().size() != 1)
    throw std::runtime_error("expected one input and one output");
  const int input = model_.inputs()[0];
  const auto in = shape4(model_, input); // N, H, W, C
  // The batch must be 1 and the channels 3, matching the RGB graph input.
  if (in[0] != 1 || in[3] != 3)
    throw std::runtime_error("expected an input of shape [1,H,W,3]");

  // The network ends in a logistic; the wrapper works on the logits before it.
  const int output = model_.outputs()[0];
  // If several operators write the output tensor, the one latest in the list is taken.
  const Op *last = nullptr;
  for (const Op &op : model_.operators())
    if (op.outputs.size() == 1 && op.outputs[0] == output)
      last = &op;
  if (!last || last->builtin != TfliteModel::Logistic)
    throw std::runtime_error("expected the network to end in a logistic");
  // The logistic's input holds the logits that the class head is built on.
  logitsTensor_ = last->inputs.at(0);

  const std::string image = "ImageTensor__0";
  graph_.addInput(image, {1, 3, kInputSize, kInputSize});
  const std::string sizes = fresh("sizes");
  // The resize target is the network's own height and width, so any input size is accepted.
  graph_.addInt64s(sizes, {4}, {1, 3, in[1], in[2]});
  const std::string resized = fresh("resized");
  graph_.addNode("Resize", {image, "", "", sizes}, resized,
                 {{"mode", std::string("linear")},
                  {"coordinate_transformation_mode", std::string("half_pixel")}});
  const std::string scaled = fresh("scaled");
  // This scales pixel values from 0..255 down to 0..1.
  graph_.addNode("Mul", {resized, addConstant({1}, {1.0f / 255.0f})}, scaled);
  define(input, scaled, {1, 3, in[1], in[2]});

  const auto &ops = model_.operators();
  // The output logistic is skipped. Other Logistic operators inside the network still become
  // Sigmoid nodes.
  for (size_t i = 0; i < ops.size(); ++i)
    if (&ops[i] != last)
      convertOperator(i, ops[i]);

  const Value &logits = value(logitsTensor_);
  if (logits.nchw[1] != 1)
    throw std::runtime_error("expected a single-channel output");
  std::string scores = logits.name;
  // The logits are resized only when they are not already outputSize × outputSize.
  if (logits.nchw[2] != outputSize || logits.nchw[3] != outputSize) {
    const std::string outSizes = fresh("sizes");
    graph_.addInt64s(outSizes, {4}, {1, 1, outputSize, outputSize});
    scores = fresh("upsampled");
    graph_.addNode("Resize", {logits.name, "", "", outSizes}, scores,
                   {{"mode", std::string("linear")},
                    {"coordinate_transformation_mode", std::string("half_pixel")}});
  }

  // One 1×1 convolution spreads the logit over the 21 classes.
  std::vector<float> weights(kClasses, 0.0f), bias(kClasses, -1000.0f);
  // Example: a logit of 0.2 gives a person score of 1.2, which truncates to 1 and beats
  // background's 0. A logit of −0.3 gives 0.7, which truncates to 0 and ties, so background wins.
  bias[0] = 0.0f;
  weights[kPersonClass] = 1.0f;
  bias[kPersonClass] = 1.0f;
  const std::string classes = fresh("classes");
  graph_.addNode("Conv",
                 {scores, addConstant({kClasses, 1, 1, 1}, weights), addConstant({kClasses}, bias)},
                 classes, {{"kernel_shape", Dims{1, 1}}});
  const std::string shape = fresh("shape");
  graph_.addInt64s(shape, {3}, {kClasses, outputSize, outputSize});
  const std::string result = "ResizeBilinear_3__0";
  // Reshape drops the batch axis: [1,21,S,S] becomes [21,S,S].
  graph_.addNode("Reshape", {classes, shape}, result);
  graph_.addOutput(result, {kClasses, outputSize, outputSize});
}

void DeeplabConverter::convertOperator(size_t index, const Op &op) {
  switch (op.builtin) {
  case TfliteModel::Dequantize:
    // Dequantize emits no node. The float data is kept so constant() can return it for the
    // consuming operator.
    folded_[op.outputs.at(0)] = model_.floatData(op.inputs.at(0));
    return;
  case TfliteModel::Conv2D:
    return convolution(op, false);
  case TfliteModel::DepthwiseConv2D:
    return convolution(op, true);
  case TfliteModel::AveragePool2D:
  case TfliteModel::Mean:
    return globalPool(op);
  case TfliteModel::ResizeBilinear:
    return resize(op);
  case TfliteModel::Add:
    // Option 0 of the Add and Mul options is the fused activation; it defaults to none when
    // absent.
    return elementwise("Add", op, op.options.scalar<int8_t>(0, ActNone));
  case TfliteModel::Mul:
    return elementwise("Mul", op, op.options.scalar<int8_t>(0, ActNone));
  case TfliteModel::Relu:
    return unary("Relu", op);
  case TfliteModel::HardSwish:
    return unary("HardSwish", op);
  case TfliteModel::Logistic:
    return unary("Sigmoid", op);
  case TfliteModel::Custom:
    if (op.customCode == "Convolution2DTransposeBias")
      return transposedConvolution(op);
    throw std::runtime_error("unsupported custom operator " + op.customCode);
  default:
    throw std::runtime_error("unsupported operator " + std::to_string(op.builtin) + " at " +
                             std::to_string(index));
  }
}

void DeeplabConverter::convolution(const Op &op, bool depthwise) {
  const Value &x = value(op.inputs.at(0));
  const auto w = shape4(model_, op.inputs.at(1));
  // Conv2DOptions: padding, stride_w, stride_h, activation, dilation_w, dilation_h.
  // DepthwiseConv2DOptions has depth_multiplier before the activation.
  const int shift = depthwise ? 1 : 0;
  // Each option falls back to the schema default when absent: SAME padding, unit stride and unit
  // dilation.
  const int padding = op.options.scalar<int8_t>(0, PadSame);
  const int64_t strideW = op.options.scalar<int32_t>(1, 1);
  const int64_t strideH = op.options.scalar<int32_t>(2, 1);
  const int activation = op.options.scalar<int8_t>(3 + shift, ActNone);
  const int64_t dilationW = op.options.scalar<int32_t>(4 + shift, 1);
  const int64_t dilationH = op.options.scalar<int32_t>(5 + shift, 1);

  Dims wDims;
  // Regular: [O,KH,KW,I] -> [O,I,KH,KW]. Depthwise: [1,KH,KW,C·M] -> [C·M,1,KH,KW].
  const auto weights = depthwise ? permute(constant(op.inputs[1]), w, {3, 0, 1, 2}, &wDims)
                                 : permute(constant(op.inputs[1]), w, {0, 3, 1, 2}, &wDims);
  const int64_t outChannels = wDims[0];
  // Depthwise becomes a grouped convolution with one group per input channel. For a regular
  // convolution, the weights' input channels must equal the input's channels.
  const int64_t group = depthwise ? x.nchw[1] : 1;
  if (wDims[1] * group != x.nchw[1])
    throw std::runtime_error("convolution weights do not fit the input channels");

  // ONNX pads list every axis's start first and then every axis's end: top, left, bottom, right.
  const AxisPadding py = pad(padding, x.nchw[2], wDims[2], strideH, dilationH);
  const AxisPadding px = pad(padding, x.nchw[3], wDims[3], strideW, dilationW);
  std::vector<std::string> inputs{x.name, addConstant(wDims, weights)};
  // Bias is optional; a negative index marks it as absent.
  if (op.inputs.size() > 2 && op.inputs[2] >= 0)
    inputs.push_back(addConstant({outChannels}, constant(op.inputs[2])));
  const std::string out = fresh(depthwise ? "dwconv" : "conv");
  graph_.addNode("Conv", inputs, out,
                 {{"kernel_shape", Dims{wDims[2], wDims[3]}},
                  {"strides", Dims{strideH, strideW}},
                  {"dilations", Dims{dilationH, dilationW}},
                  {"pads", Dims{py.before, px.before, py.after, px.after}},
                  {"group", group}});
  // The output shape comes from the padding rule and must match the model's declared shape in
  // define().
  define(op.outputs.at(0), applyActivation(out, activation), {1, outChannels, py.out, px.out});
}

// MediaPipe's transposed convolution with bias; custom options are
// {padding, stride_w, stride_h} as 32-bit integers, padding 1 = SAME, 2 = VALID.
void DeeplabConverter::transposedConvolution(const Op &op) {
  const Value &x = value(op.inputs.at(0));
  const auto w = shape4(model_, op.inputs.at(1)); // [O,KH,KW,I]
  // Only 1 and 2 are accepted; any other value throws.
  const int padding = customInt(op, 0);
  const int64_t strideW = customInt(op, 1), strideH = customInt(op, 2);
  if (padding != 1 && padding != 2)
    throw std::runtime_error("unknown padding in Convolution2DTransposeBias");
  Dims wDims;
  // The weights become [I,O,KH,KW], and the bias length equals O, the output channels.
  const auto weights = permute(constant(op.inputs[1]), w, {3, 0, 1, 2}, &wDims); // [I,O,KH,KW]
  if (wDims[0] != x.nchw[1])
    throw std::runtime_error("transposed convolution weights do not fit the input channels");
  auto outSize = [&](int64_t in, int64_t k, int64_t s) {
    // The ConvTranspose node carries no pads, so SAME is accepted only when its size equals the
    // unpadded one. For example, with in 33 and stride 2: kernel 2 gives 66 either way, while
    // kernel 4 gives 66 against 68 and throws.
    const int64_t out = padding == 1 ? in * s : (in - 1) * s + k;
    if ((in - 1) * s + k != out)
      throw std::runtime_error("padded transposed convolution is not supported");
    return out;
  };
  const int64_t oh = outSize(x.nchw[2], wDims[2], strideH);
  const int64_t ow = outSize(x.nchw[3], wDims[3], strideW);
  const std::string out = fresh("deconv");
  graph_.addNode(
      "ConvTranspose",
      {x.name, addConstant(wDims, weights), addConstant({wDims[1]}, constant(op.inputs[2]))}, out,
      {{"kernel_shape", Dims{wDims[2], wDims[3]}}, {"strides", Dims{strideH, strideW}}});
  define(op.outputs.at(0), out, {1, wDims[1], oh, ow});
}

// Average pooling over the whole map (AVERAGE_POOL_2D with a map-sized
// window, or MEAN over height and width).
void DeeplabConverter::globalPool(const Op &op) {
  const Value &x = value(op.inputs.at(0));
  // For MEAN, axes {1,2} are H and W in NHWC, and option 0 (keep dims) must be set so the result
  // stays 4-D.
  if (op.builtin == TfliteModel::Mean) {
    const auto axes = model_.intData(op.inputs.at(1));
    if (axes != std::vector<int32_t>{1, 2} || !op.options.scalar<uint8_t>(0, 0))
      throw std::runtime_error("only MEAN over height and width with kept dims is supported");
  } else if (op.options.scalar<int32_t>(3, 0) != x.nchw[3] ||
             op.options.scalar<int32_t>(4, 0) != x.nchw[2] ||
             op.options.scalar<int8_t>(5, ActNone) != ActNone) {
    throw std::runtime_error("only whole-map average pooling is supported");
  }
  const std::string out = fresh("pool");
  graph_.addNode("GlobalAveragePool", {x.name}, out);
  // Pooling leaves one value per channel: [1,C,1,1].
  define(op.outputs.at(0), out, {1, x.nchw[1], 1, 1});
}

void DeeplabConverter::resize(const Op &op) {
  const Value &x = value(op.inputs.at(0));
  // The size tensor must carry constant integer data holding exactly two values.
  const auto size = model_.intData(op.inputs.at(1)); // new height, new width
  if (size.size() != 2)
    throw std::runtime_error("RESIZE_BILINEAR needs a constant size");
  const bool alignCorners = op.options.scalar<uint8_t>(2, 0);
  const bool halfPixel = op.options.scalar<uint8_t>(3, 0);
  // align_corners takes priority when both flags are set. With neither flag set, asymmetric is
  // used.
  const std::string mode = alignCorners ? "align_corners" : halfPixel ? "half_pixel" : "asymmetric";
  const std::string sizes = fresh("sizes");
  graph_.addInt64s(sizes, {4}, {1, x.nchw[1], size[0], size[1]});
  const std::string out = fresh("resize");
  graph_.addNode("Resize", {x.name, "", "", sizes}, out,
                 {{"mode", std::string("linear")}, {"coordinate_transformation_mode", mode}});
  define(op.outputs.at(0), out, {1, x.nchw[1], size[0], size[1]});
}

void DeeplabConverter::elementwise(const std::string &onnxOp, const Op &op, int activation) {
  const Value &a = value(op.inputs.at(0));
  const Value &b = value(op.inputs.at(1));
  // Each axis must be equal or 1 on one side; the result takes the larger size, so [1,16,65,65]
  // with [1,16,1,1] gives [1,16,65,65].
  Dims shape(4);
  for (int i = 0; i < 4; ++i) {
    if (a.nchw[i] != b.nchw[i] && a.nchw[i] != 1 && b.nchw[i] != 1)
      throw std::runtime_error(onnxOp + " of shapes that do not broadcast");
    shape[i] = std::max(a.nchw[i], b.nchw[i]);
  }
  const std::string out = fresh(onnxOp == "Add" ? "add" : "mul");
  graph_.addNode(onnxOp, {a.name, b.name}, out);
  define(op.outputs.at(0), applyActivation(out, activation), shape);
}

// The output keeps the input's shape.
void DeeplabConverter::unary(const std::string &onnxOp, const Op &op) {
  const Value &x = value(op.inputs.at(0));
  const std::string out = fresh(onnxOp);
  graph_.addNode(onnxOp, {x.name}, out);
  define(op.outputs.at(0), out, x.nchw);
}

} // namespace parvello::modelconv
