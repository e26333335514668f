#pragma once
// A stand-in the test program defines for a library's call (SDL's, the sound
// library's, the C library's) passes the call on to the library's own
// definition: the next one after the program's in the lookup order.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

template <typename Fn>
Fn NextDefinition(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    std::fprintf(stderr, "no %s after the test program's own\n", name);
    std::abort();
  }
  return reinterpret_cast<Fn>(f);
}

}  // namespace testing_support
