// The assertion report of the programs (printed and drawn; the caller goes on) and the texts of
// the error screen.
#pragma once

namespace UC {

void ReportAssert(const char* inText, const char* inFile, int inLine);
// A program with its own report (the update program's, console only) installs it; null: the above.
using AssertReportHandler = void (*)(const char* inText, const char* inFile, int inLine);
void SetAssertReportHandler(AssertReportHandler inHandler);

// "Software Version : 00.01b", the first line of the error screen.
const char* GetSoftwareVersionText();
// The text behind the last '/' of a path, the whole path when it holds none, null for null.
const char* GetFileNameFromPath(const char* inPath);

}  // namespace UC

// Reports the condition's text when it does not hold; evaluates to whether it held.
#define UC_ASSERT(inCondition) \
    ((inCondition) ? true : (::UC::ReportAssert(#inCondition, __FILE__, __LINE__), false))
// The same with the text as the report names it, where the code reads the value another way.
#define UC_ASSERT_TEXT(inCondition, inText) \
    ((inCondition) ? true : (::UC::ReportAssert(inText, __FILE__, __LINE__), false))
