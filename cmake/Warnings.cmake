# quirvel_warnings: the compiler warnings every target of ours is built with.
# Each library, program, test, benchmark and fuzz target links it PRIVATE, so
# the warnings cover our own sources only; the headers of Qt, GoogleTest,
# Google Benchmark and the toolchains come in as system headers and stay quiet.
#
# QUIRVEL_WERROR makes every warning an error. The presets that `make test`
# builds turn it on, so that no warning lands; the window preset of `make run`
# leaves it off, so that a newer compiler's new warning does not keep a
# newcomer from the window.
option(QUIRVEL_WERROR "Treat compiler warnings as errors" OFF)

add_library(quirvel_warnings INTERFACE)
target_compile_options(quirvel_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic $<$<BOOL:${QUIRVEL_WERROR}>:-Werror>>)

# Called at the end of the top folder: fails the configuration if a target
# compiled from our sources does not link quirvel_warnings.
function(quirvel_check_warnings directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$|^EXECUTABLE$")
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(NOT quirvel_warnings IN_LIST libraries)
        message(FATAL_ERROR "${target} (${directory}) does not link quirvel_warnings")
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
