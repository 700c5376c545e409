// A test's stand-in for another program that cuts a file short while
// quirvel-cli has it mapped: preloaded into quirvel-cli, it halves the file
// named by QUIRVEL_SHRINK_AFTER_MAP right after the program maps it, before
// a byte of it is read. Deterministic, where a second process would race.
#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool names_the_file(int descriptor, const char* path) {
  struct stat mapped;
  struct stat named;
  return ::fstat(descriptor, &mapped) == 0 && ::stat(path, &named) == 0 &&
         mapped.st_dev == named.st_dev && mapped.st_ino == named.st_ino;
}

}  // namespace

extern "C" void* mmap(void* address, size_t length, int protection, int flags, int descriptor,
                      off_t offset) {
  using Mmap = void* (*)(void*, size_t, int, int, int, off_t);
  static auto real_mmap = reinterpret_cast<Mmap>(::dlsym(RTLD_NEXT, "mmap"));
  void* mapped = real_mmap(address, length, protection, flags, descriptor, offset);
  const char* path = std::getenv("QUIRVEL_SHRINK_AFTER_MAP");
  if (mapped != MAP_FAILED && descriptor >= 0 && path != nullptr &&
      names_the_file(descriptor, path)) {
    ::truncate(path, static_cast<off_t>(length / 2));
  }
  return mapped;
}
