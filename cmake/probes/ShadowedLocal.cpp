// Compiled only by the test that shows a new shadowing declaration stops
// the build: the inner `count` hides the outer one.
int shadowedLocal(int limit) {
  int count = 0;
  for (int i = 0; i < limit; ++i) {
    int count = i;
    (void)count;
  }
  return count;
}
