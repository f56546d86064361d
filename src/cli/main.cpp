#include <cstdio>

int main() {
  std::puts("parvello-cli: see --help");
  return 0;
}
