# GoogleTest, and quirvel_add_test(NAME SOURCES... LIBRARIES...).
#
# Natively the system's GoogleTest package is used and the test cases are
# listed by running the test program. A cross build compiles GoogleTest from
# the sources Debian ships. A Windows build runs every test case under Wine
# (cmake/Wine.cmake); its cases are read from the test sources, since listing
# them would mean starting Wine at build time, before the Wine prefix exists.
# A WebAssembly build runs every test case in a page in a browser engine
# (cmake/Browser.cmake), its cases read from the sources as well: in
# headless Chromium, and the window's tests (widgets_add_tests) in Firefox
# and WebKitGTK too.
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  set(QUIRVEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  # It defines GTest::gtest and GTest::gtest_main as the package does. Its
  # warnings are not ours to fix, and a newer compiler may find new ones.
  block(SCOPE_FOR VARIABLES)
    set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
    add_subdirectory(${QUIRVEL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endblock()
  if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)
  elseif(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/Browser.cmake)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

function(quirvel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main quirvel::warnings)
  if(EMSCRIPTEN)
    quirvel_run_in_browser(${name} SOURCES ${arg_SOURCES})
  elseif(CMAKE_CROSSCOMPILING AND WIN32)
    gtest_add_tests(TARGET ${name} SOURCES ${arg_SOURCES} TEST_LIST cases)
    quirvel_run_under_wine(${cases})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
