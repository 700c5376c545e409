# QUIRVEL_SANITIZE compiles and links the whole tree, tests included, with
# AddressSanitizer and UndefinedBehaviorSanitizer, every report fatal, and
# the standard library's own checks. QUIRVEL_FUZZ adds the coverage that
# libFuzzer steers by to every source, so the code under test is
# instrumented too; fuzz/ links the driver into the fuzz targets alone.
# Folders ask these switches, never the compiler's flags, whether a build is
# sanitized.
if(QUIRVEL_SANITIZE)
  string(APPEND CMAKE_CXX_FLAGS
    " -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    " -D_GLIBCXX_ASSERTIONS")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fsanitize=address,undefined")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -fsanitize=address,undefined")
endif()
if(QUIRVEL_FUZZ)
  string(APPEND CMAKE_CXX_FLAGS " -fsanitize=fuzzer-no-link")
  # The sanitizers' checks and the standard library's assertions make even an
  # element access too big for clang's inliner at -O2: in the finder's and
  # the repair's loops, where the fuzzers spend their time, every index
  # became a call. Those libraries inline what a release build inlines; the
  # checks stay the same. Across the whole tree it cost the small codec
  # target a third of its inputs.
  set(QUIRVEL_FUZZ_INLINING "SHELL:-mllvm -inline-threshold=500")
endif()
