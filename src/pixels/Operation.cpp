/*
 * Checks parameter values against an operation's declared parameters, then fills in defaults and
 * runs the kernel. Because apply calls check first, the kernel only ever sees declared names,
 * numbers in range and pictures of a usable size.
 */
#include "pixels/Operation.h"

namespace parvello {

// Linear search in declaration order; if two parameters share a name, the first one is returned.
const OperationParameter *Operation::parameter(const QString &name) const {
  for (const OperationParameter &p : parameters)
    if (p.name == name)
      return &p;
  return nullptr;
}

QString Operation::check(const Parameters &values) const {
  // Entries come in Parameters' name order, so when several values are bad, the one with the
  // alphabetically first name is reported.
  for (int i = 0; i < values.size(); ++i) {
    const QString &given = values.at(i).name;
    const OperationParameter *p = parameter(given);
    if (!p) {
      QStringList known;
      for (const OperationParameter &q : parameters)
        known << q.name;
      return known.isEmpty() ? QStringLiteral("%1 takes no parameters, not \"%2\"").arg(name, given)
                             : QStringLiteral("%1 has no parameter \"%2\"; its parameters are %3")
                                   .arg(name, given, known.join(", "));
    }
    if (const QString problem = p->problem(values.at(i).value); !problem.isEmpty())
      return QStringLiteral("%1: %2").arg(name, problem);
  }
  // This runs only after every given value has passed, so a bad value is reported before a missing
  // required parameter.
  for (const OperationParameter &p : parameters)
    if (p.isRequired() && !values.find(p.name))
      return QStringLiteral("%1 needs %2: %3").arg(name, p.name, p.summary);
  return {};
}

Image Operation::apply(const Image &input, const Parameters &values, QString *error) const {
  auto fail = [error](const QString &message) {
    if (error)
      *error = message;
    return Image();
  };
  if (const QString problem = check(values); !problem.isEmpty())
    return fail(problem);
  if (input.isNull())
    return fail(QStringLiteral("%1: the input picture is empty").arg(name));
  Parameters resolved;
  for (const OperationParameter &p : parameters) {
    const ParameterValue *given = values.find(p.name);
    if (p.type == ParameterValue::Type::Image) {
      // given cannot be null here, because check already required every picture parameter.
      if (const QString problem = p.pictureProblem(given->image()); !problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(name, problem));
    }
    // The resolved set holds every declared parameter and nothing else; a number that was not
    // given takes its defaultValue.
    resolved.set(p.name, given ? *given : ParameterValue(p.defaultValue));
  }
  const Image result = kernel(input, resolved);
  // A null result from the kernel is reported as failure, with the size of the picture as the
  // likely cause.
  if (result.isNull())
    return fail(
        QStringLiteral("%1 could not make its result (the picture may be too large)").arg(name));
  return result;
}

} // namespace parvello
