# Runs the Windows test programs under Wine's 64-bit loader, headless.
#
# The fixture `wine` gives the tests a fresh Wine prefix inside the build
# folder, set to the null graphics driver and without crash dialogs, and a
# Wine server that runs detached from CTest's output pipes: a server or helper
# process started by a test would inherit them and make CTest wait for it.
# The cleanup of the fixture ends the server. All tests share that one
# server, started once.
#
# Each test program runs through wine-run.sh, which tries a program again,
# and says so, when Wine did not start it: under load that happens now and
# then, and it is no failure of the test. It also ends the test with the
# program, whatever Wine process outlives it.

function(quirvel_find_in_package package file_name result)
  execute_process(COMMAND dpkg -L ${package} OUTPUT_VARIABLE files RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The Windows tests run under Wine: install the Debian package ${package}.")
  endif()
  string(REPLACE "\n" ";" files "${files}")
  list(FILTER files INCLUDE REGEX "/${file_name}$")
  foreach(file IN LISTS files)
    if(NOT IS_DIRECTORY ${file} AND EXISTS ${file})
      set(${result} ${file} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${package} has no ${file_name}.")
endfunction()

if(NOT WINE64_LOADER)
  quirvel_find_in_package(wine64 wine64 loader)
  set(WINE64_LOADER ${loader} CACHE FILEPATH "Wine's 64-bit loader")
endif()
if(NOT WINESERVER)
  quirvel_find_in_package(wine64 wineserver64 server)
  set(WINESERVER ${server} CACHE FILEPATH "Wine's server")
endif()

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${WINE64_LOADER})
set(QUIRVEL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(QUIRVEL_WINE_ENVIRONMENT WINEPREFIX=${QUIRVEL_WINE_PREFIX} WINEDEBUG=-all)

add_test(NAME wine_prefix_create
  COMMAND ${CMAKE_COMMAND}
    -DWINE64_LOADER=${WINE64_LOADER} -DWINESERVER=${WINESERVER} -DPREFIX=${QUIRVEL_WINE_PREFIX}
    -P ${CMAKE_CURRENT_LIST_DIR}/wine-prefix.cmake)
add_test(NAME wine_server_stop COMMAND ${WINESERVER} -k)
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine_server_stop PROPERTIES
  FIXTURES_CLEANUP wine TIMEOUT 60 ENVIRONMENT "${QUIRVEL_WINE_ENVIRONMENT}")

add_test(NAME wine_run_retries_and_ends_with_the_program
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-run_test.sh)

# quirvel_run_under_wine(TESTS...): the tests need the fixture and its prefix.
# The window's ten megabytes take more than two minutes under Wine on two
# busy cores; a test that hangs still fails.
function(quirvel_run_under_wine)
  if(ARGN)
    set_tests_properties(${ARGN} PROPERTIES
      FIXTURES_REQUIRED wine TIMEOUT 300 ENVIRONMENT "${QUIRVEL_WINE_ENVIRONMENT}")
  endif()
endfunction()
