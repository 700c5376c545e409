# Runs the test programs of a WebAssembly build in a page under Debian's
# headless Chromium, driven by its chromedriver (scripts/browser/).
#
# quirvel_run_in_browser(TARGET) writes the page TARGET.html beside the
# GoogleTest program TARGET and adds the test TARGET, which loads the page and
# passes on the program's output and exit status. The program's main returns
# as anywhere else: the runtime then ends and tells the page its status.
set(QUIRVEL_BROWSER_DIR ${CMAKE_CURRENT_LIST_DIR}/browser)

function(quirvel_run_in_browser target)
  target_link_options(${target} PRIVATE
    --bind -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  configure_file(${QUIRVEL_BROWSER_DIR}/test.html.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.html @ONLY)
  add_test(NAME ${target}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/browser/run-test-page.py
            ${CMAKE_CURRENT_BINARY_DIR}/${target}.html)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()
