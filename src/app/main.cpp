#include "app/Application.h"

// All start-up work lives in Application::main; its result becomes the exit code.
int main(int argc, char **argv) {
  return parvello::Application::main(argc, argv);
}
