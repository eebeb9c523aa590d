// A machine without memory to spare, for the tests of a run that runs out of memory.
// Preloaded into the converter, it makes every allocation fail from the start, before the
// C++ runtime takes the emergency reserve it throws its exceptions from when memory runs
// short; so the first allocation that fails finds no memory even to throw std::bad_alloc.
// It hands nothing out, so free has nothing to take back.
#include <cerrno>
#include <cstddef>

extern "C" {

void* malloc(std::size_t) {
  errno = ENOMEM;
  return nullptr;
}

void* calloc(std::size_t, std::size_t) {
  errno = ENOMEM;
  return nullptr;
}

void* realloc(void*, std::size_t) {
  errno = ENOMEM;
  return nullptr;
}

void* aligned_alloc(std::size_t, std::size_t) {
  errno = ENOMEM;
  return nullptr;
}

void* memalign(std::size_t, std::size_t) {
  errno = ENOMEM;
  return nullptr;
}

void* valloc(std::size_t) {
  errno = ENOMEM;
  return nullptr;
}

void* pvalloc(std::size_t) {
  errno = ENOMEM;
  return nullptr;
}

int posix_memalign(void** memory, std::size_t, std::size_t) {
  *memory = nullptr;
  return ENOMEM;
}

void free(void*) {}

}  // extern "C"
