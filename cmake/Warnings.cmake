# quirvel_warnings: the compiler warnings every target of ours is built with.
# Each library, program, test, benchmark and fuzz target links it PRIVATE, so
# the warnings cover our own sources only; the headers of Qt, GoogleTest,
# Google Benchmark and the toolchains come in as system headers and stay quiet.
#
# Beyond -Wall -Wextra -Wpedantic:
#   -Wshadow      a name that hides another in an outer scope, where one
#                 meant the other;
#   -Wconversion  a conversion that may change a value (a count cut to int, a
#                 code point to char): texts here run to gigabytes, so every
#                 narrowing is either checked or written out as a cast.
# Not -Wsign-conversion, which clang's -Wconversion would bring: it asks for a
# cast at every index of a vector by a signed Modul or count and at every
# iterator difference, which says nothing the checks do not.
#
# The presets that `make test` builds set CMAKE_COMPILE_WARNING_AS_ERROR, so
# that no warning lands; the window preset of `make run` leaves it off, so
# that a newer compiler's new warning does not keep a newcomer from the window.
add_library(quirvel_warnings INTERFACE)
add_library(quirvel::warnings ALIAS quirvel_warnings)
target_compile_options(quirvel_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion>)

# Called at the end of the top folder: fails the configuration if a target
# compiled from our sources does not link quirvel::warnings.
function(quirvel_check_warnings directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$|^EXECUTABLE$")
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(NOT quirvel::warnings IN_LIST libraries)
        message(FATAL_ERROR "${target} (${directory}) does not link quirvel::warnings")
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subdirectory} ours)
    if(ours)
      quirvel_check_warnings(${subdirectory})
    endif()
  endforeach()
endfunction()
