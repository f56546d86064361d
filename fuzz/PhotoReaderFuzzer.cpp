// Any bytes given to the photo reader as a file give a photo or a reason:
// no crash, no leak, no read out of bounds, no undefined behaviour.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  parvello::fuzz::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // A smaller pixel limit than the app's keeps each run short.
  parvello::fuzz::readPhoto(data, size, 4'000'000);
  return 0;
}
