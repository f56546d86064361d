#pragma once

#include "pixels/FunctionRef.h"

namespace parvello {

// Splits row-wise pixel work over the machine's cores. The body gets a half-open
// range of rows [begin, end) and is called once per chunk, never per pixel.
// A call allocates nothing itself: the body is borrowed, not copied.
class Parallel {
public:
  using RowRange = FunctionRef<void(int begin, int end)>;

  // Runs body over rows [0, rows). Small jobs (below minRowsPerChunk rows
  // per core) stay on the calling thread.
  static void forRows(int rows, RowRange body, int minRowsPerChunk = 16);

  // How many threads forRows may use.
  static int threads();
};

} // namespace parvello
