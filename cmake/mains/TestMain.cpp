// The main of every test program that stands on the engine: registers the
// component types of the areas the program links, then runs the tests.
#include <gtest/gtest.h>

#include "RegisterLinked.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  registerLinkedTypes();
  return RUN_ALL_TESTS();
}
