// The application object's services used across the firmware: the assertion report.
#pragma once

namespace UC {

// Prints "ASSERT: %s" with the file and line on the console, draws it on the LCD and returns: the caller goes on.
void ReportAssert(const char* inText, const char* inFile, int inLine);

}  // namespace UC

// Reports inText when inCondition is false; evaluates to the condition.
#define UC_ASSERT_TEXT(inCondition, inText) \
    ((inCondition) ? true : (::UC::ReportAssert((inText), __FILE__, __LINE__), false))
#define UC_ASSERT(inCondition) UC_ASSERT_TEXT(inCondition, #inCondition)
