# Runs the test programs of a WebAssembly build in a page in a browser engine
# (scripts/browser/pagetest: Chromium, Firefox or WebKitGTK, from Debian).
#
# quirvel_run_in_browser(TARGET SOURCES... [ENGINES...]) writes the page
# TARGET.html beside the GoogleTest program TARGET and adds a test for each
# case in SOURCES and each engine in ENGINES (Chromium without them), under
# the case's own name with the engine's after it (Window.Kodieren_firefox).
# The test loads the page with that case alone and passes on the program's
# output and exit status: the program's main returns as anywhere else, the
# runtime then ends and tells the page its status.
set(QUIRVEL_BROWSER_DIR ${CMAKE_CURRENT_LIST_DIR}/browser)
# Every engine the page is tested in.
set(QUIRVEL_BROWSER_ENGINES chromium firefox webkit)

function(quirvel_run_in_browser target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;ENGINES")
  if(NOT arg_ENGINES)
    set(arg_ENGINES chromium)
  endif()
  target_link_options(${target} PRIVATE
    --bind -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  configure_file(${QUIRVEL_BROWSER_DIR}/test.html.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.html @ONLY)
  # CTest starts each case through the driver, with the program as its first
  # argument and the engine as its last.
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/browser/run-test-page.py)
  foreach(engine IN LISTS arg_ENGINES)
    gtest_add_tests(TARGET ${target} SOURCES ${arg_SOURCES} TEST_SUFFIX _${engine}
                    EXTRA_ARGS --browser-engine=${engine} TEST_LIST cases)
    set_tests_properties(${cases} PROPERTIES TIMEOUT 300 LABELS ${engine})
  endforeach()
endfunction()
