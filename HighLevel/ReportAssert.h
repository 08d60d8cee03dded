// The product's assertion: a failed condition is reported and the program goes on.
#pragma once

namespace UC {

// Reports a failed assertion (condition text, source file, line) and returns.
void ReportAssert(const char* inText, const char* inFile, int inLine);

// True when the condition holds; reports it otherwise, so callers can take the safe path.
inline bool CheckAssert(bool inHolds, const char* inText, const char* inFile, int inLine)
{
    if (!inHolds) {
        ReportAssert(inText, inFile, inLine);
    }
    return inHolds;
}

}  // namespace UC

#define UC_ASSERT(cond) ((void)::UC::CheckAssert(static_cast<bool>(cond), #cond, __FILE__, __LINE__))
#define UC_CHECK(cond) (::UC::CheckAssert(static_cast<bool>(cond), #cond, __FILE__, __LINE__))
#define UC_ASSERT_TEXT(cond, text) ((void)::UC::CheckAssert(static_cast<bool>(cond), text, __FILE__, __LINE__))
#define UC_CHECK_TEXT(cond, text) (::UC::CheckAssert(static_cast<bool>(cond), text, __FILE__, __LINE__))
