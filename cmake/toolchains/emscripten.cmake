# The page in the browser: WebAssembly from Debian's Emscripten. The program
# reports its errors as C++ exceptions, which Emscripten leaves off unless asked.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
