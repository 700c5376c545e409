// GoogleTest's main for a test program that runs in a page: the page collects
// the printed lines, and testsFinished() hands the result to the driver.
#include <emscripten/val.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  emscripten::val::global("testsFinished")(result);
  return result;
}
