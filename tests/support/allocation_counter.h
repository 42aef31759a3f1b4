#pragma once

// A test program that links allocation_counter.cpp counts every operator new it makes.
namespace hybrid::test_support {

long allocationCount();

}  // namespace hybrid::test_support
