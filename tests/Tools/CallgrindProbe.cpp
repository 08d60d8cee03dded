// A small program whose callgrind outputs, recorded in callgrind/, the instruction counter's test reads.
#include <cstdio>
namespace {
int Square(int inValue) { return inValue * inValue; }
int SumOfSquares(int inCount)
{
  int sum = 0;
  for (int i = 0; i < inCount; ++i) sum += Square(i);
  return sum;
}
int Depth(int inLevel) { return inLevel == 0 ? 0 : 1 + Depth(inLevel - 1); }
}
int Measure(int inRounds)
{
  int total = 0;
  for (int r = 0; r < inRounds; ++r) total += SumOfSquares(r % 7) + Depth(3);
  return total;
}
int main() { std::printf("%d\n", Measure(12)); return 0; }
