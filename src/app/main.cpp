#include "platform/Log.h"

int main() {
  platform::log::info("slidora starting");
  return 0;
}
