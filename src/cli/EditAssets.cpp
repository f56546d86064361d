/*
 * Before an edit runs, checks that each step's picture asset exists in the asset folder and
 * decodes, and that a background step with a cut-out has its segmentation model file. pictureOf
 * maps a step to a role word for messages and the asset name to check; an empty name means nothing
 * to check. The two checks return a message, or an empty string when all is well.
 */
#include "cli/EditAssets.h"

#include "services/Assets.h"
#include "services/Catalogues.h"

#include <QFileInfo>

namespace parvello {

namespace {

// What the step calls its picture ("look"), and the asset's name, or an
// empty name when the step needs none.
std::pair<QString, QString> pictureOf(const EditStep &step) {
  // The catalogue's none entry means the step shows no picture, so there is nothing to look up.
  const QString none = Catalogues::kNone;
  switch (step.tool) {
  case EditStep::Tool::Frame:
    return {QStringLiteral("frame"), step.name == none ? QString() : step.name};
  case EditStep::Tool::Look:
    return {QStringLiteral("look"), step.name == none ? QString() : step.name};
  case EditStep::Tool::Effect:
    return {QStringLiteral("effect"), step.name == none ? QString() : step.name};
  case EditStep::Tool::Background:
    // Without a name the canvas keeps its first background.
    return {QStringLiteral("background"), step.name.isEmpty()
                                              ? Catalogues::bgArray().value(1)
                                              : (step.name == none ? QString() : step.name)};
  // Adjustments need no picture and fall through to the empty pair.
  case EditStep::Tool::Adjust:
    break;
  }
  return {};
}

} // namespace

QString EditAssets::pictureProblem(const EditStep &step) {
  const auto [role, name] = pictureOf(step);
  if (name.isEmpty())
    return {};
  // An empty path means the asset is absent; a null image means it is present but cannot be
  // decoded.
  if (Assets::path(name).isEmpty())
    return QStringLiteral("the %1 \"%2\" is missing from the asset folder \"%3\"")
        .arg(role, name, Assets::root());
  if (Assets::image(name).isNull())
    return QStringLiteral("the %1 \"%2\" in the asset folder \"%3\" cannot be read")
        .arg(role, name, Assets::root());
  return {};
}

QString EditAssets::modelProblem(const EditStep &step) {
  if (step.tool != EditStep::Tool::Background || !step.cutout)
    return {};
  const QString model = Assets::segmentationModelPath();
  // isFile, so a folder at the model's path counts as missing.
  if (QFileInfo(model).isFile())
    return {};
  return QStringLiteral("the person segmentation model \"%1\" is missing; build Parvello or "
                        "pass --assets")
      .arg(model);
}

} // namespace parvello
