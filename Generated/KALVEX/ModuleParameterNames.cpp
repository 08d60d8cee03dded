// The generated parameter names: record word (3 and up) of a module kind and its name.
#include <algorithm>
#include <iterator>

#include "Generated/KALVEX/ModulesConfTables.h"

namespace UC {
namespace {

struct ParameterNameRow {
  ModuleKind mKind;
  int32_t mWord;
  const char* mName;
};

// Sorted by kind, then word. Only the names known so far are listed; every other word has none.
constexpr ParameterNameRow kParameterNames[] = {
    {3, 3, "synth type"},
    {3, 4, "process order"},
    {3, 5, "tuning"},
    {3, 6, "message_rate"},
    {3, 7, "range"},
    {3, 8, "width"},
    {3, 9, "fine tune"},
    {3, 10, "coarse tune"},
};

constexpr bool Before(const ParameterNameRow& inA, const ParameterNameRow& inB) {
  return inA.mKind < inB.mKind || (inA.mKind == inB.mKind && inA.mWord < inB.mWord);
}

constexpr bool IsSorted() {
  for (size_t i = 1; i < std::size(kParameterNames); ++i) {
    if (!Before(kParameterNames[i - 1], kParameterNames[i])) {
      return false;
    }
  }
  return true;
}
static_assert(IsSorted(), "parameter names are sorted by kind and word, each word once");

}  // namespace

const char* FindModuleParameterName(ModuleKind inKind, int32_t inWord) {
  const ParameterNameRow key{inKind, inWord, nullptr};
  const ParameterNameRow* row = std::lower_bound(std::begin(kParameterNames), std::end(kParameterNames), key, Before);
  return (row != std::end(kParameterNames) && row->mKind == inKind && row->mWord == inWord) ? row->mName : nullptr;
}

}  // namespace UC
