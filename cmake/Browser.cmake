# Runs the test programs of a WebAssembly build in a page under Debian's
# headless Chromium, driven by its chromedriver (scripts/browser/).
#
# quirvel_run_in_browser(TARGET) gives the GoogleTest program TARGET a main
# that reports to its page, writes the page TARGET.html beside it and adds the
# test TARGET, which loads the page and passes on its output and result.
set(QUIRVEL_BROWSER_DIR ${CMAKE_CURRENT_LIST_DIR}/browser)

function(quirvel_run_in_browser target)
  target_sources(${target} PRIVATE ${QUIRVEL_BROWSER_DIR}/test_main.cpp)
  target_link_libraries(${target} PRIVATE GTest::gtest)
  target_link_options(${target} PRIVATE --bind -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
  configure_file(${QUIRVEL_BROWSER_DIR}/test.html.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.html @ONLY)
  add_test(NAME ${target}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/browser/run-test-page.py ${CMAKE_CURRENT_BINARY_DIR}/${target}.html)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()
