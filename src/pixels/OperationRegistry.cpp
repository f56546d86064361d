/*
 * Gathers the operations of the four families into one list sorted by name, and looks operations
 * up by name.
 */
#include "pixels/OperationRegistry.h"

#include "pixels/ColorOperations.h"
#include "pixels/CompositeOperations.h"
#include "pixels/DetailOperations.h"
#include "pixels/MaskOperations.h"

#include <algorithm>

namespace parvello {

const std::vector<Operation> &OperationRegistry::all() {
  // A function-local static is built once, on first use, and C++ makes its initialisation
  // thread-safe, so callers on any thread share one list.
  static const std::vector<Operation> operations = [] {
    std::vector<Operation> list;
    for (auto family : {ColorOperations::all, CompositeOperations::all, DetailOperations::all,
                        MaskOperations::all})
      for (Operation &op : family())
        list.push_back(std::move(op));
    std::sort(list.begin(), list.end(),
              [](const Operation &a, const Operation &b) { return a.name < b.name; });
    return list;
  }();
  return operations;
}

const Operation *OperationRegistry::find(const QString &name) {
  const auto &list = all();
  // Linear search; when two operations share a name, whichever comes first after sorting is
  // returned.
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const Operation &op) { return op.name == name; });
  return it == list.end() ? nullptr : &*it;
}

} // namespace parvello
