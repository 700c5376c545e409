// The most heap memory a piece of code holds at once. Linking heap_peak.cpp
// replaces the global operator new and delete of the program to keep count.
#pragma once

#include <cstddef>

namespace quirvel::bench {

// The heap bytes in use now.
std::size_t heap_in_use();

// Starts a new measurement: the peak becomes what is in use now.
void reset_heap_peak();

// The most heap bytes in use at any moment since reset_heap_peak().
std::size_t heap_peak();

}  // namespace quirvel::bench
