# Runs the test programs of a WebAssembly build in a page under Debian's
# headless Chromium, driven by its chromedriver (scripts/browser/).
#
# quirvel_run_in_browser(TARGET SOURCES...) writes the page TARGET.html beside
# the GoogleTest program TARGET and adds a test for each case in SOURCES,
# under the case's own name, as on the other platforms. The test loads the
# page with that case alone and passes on the program's output and exit
# status: the program's main returns as anywhere else, the runtime then ends
# and tells the page its status.
set(QUIRVEL_BROWSER_DIR ${CMAKE_CURRENT_LIST_DIR}/browser)

function(quirvel_run_in_browser target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  target_link_options(${target} PRIVATE
    --bind -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  configure_file(${QUIRVEL_BROWSER_DIR}/test.html.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.html @ONLY)
  # CTest starts each case through the driver, with the program as its first
  # argument.
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/browser/run-test-page.py)
  gtest_add_tests(TARGET ${target} SOURCES ${arg_SOURCES} TEST_LIST cases)
  set_tests_properties(${cases} PROPERTIES TIMEOUT 300)
endfunction()
