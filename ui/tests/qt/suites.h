// The test classes of the window; main.cpp runs them.
#pragma once

#include <QObject>
#include <memory>

std::unique_ptr<QObject> make_form_test();
std::unique_ptr<QObject> make_keyboard_test();
std::unique_ptr<QObject> make_error_box_test();
std::unique_ptr<QObject> make_accessibility_test();
