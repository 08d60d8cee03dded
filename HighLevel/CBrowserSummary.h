// The info panels beside the preset browsers' lists: the header of the selected program or multi,
// read from the preset manager's header tables.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CLabel;

class CBrowserSummary : public CDialog
{
public:
    static constexpr int16_t kWidth = 115;
    static constexpr int16_t kHeight = 170;

    // Sets the value texts of preset inNumber (-1: the list is empty); draws nothing.
    virtual void ShowPreset(int32_t inNumber) = 0;
    // Draws the value labels while the panel is shown.
    virtual void RedrawFields() = 0;

    struct Row
    {
        const char* caption;
        uint32_t captionFont;
    };

protected:
    // The box and the title; the colours follow the embedded flag.
    CBrowserSummary(const char* inTitle, bool inEmbedded);
    // The captions of the rows top down, then their value labels (each starting with inSample).
    void AddRows(const Row* inRows, int32_t inCount, const char* inSample, CLabel** outValues);
    // The value labels of rows inFirstRow to inLastRow (1-based), while the panel is shown.
    void RedrawRows(CLabel* const* inValues, int32_t inFirstRow, int32_t inLastRow);
    // The value labels of rows inFirstRow to inLastRow read "???".
    static void ShowUnknown(CLabel* const* inValues, int32_t inFirstRow, int32_t inLastRow);

private:
    uint8_t mEmbedded;
};

class CProgramBrowserSummary : public CBrowserSummary
{
public:
    static constexpr int32_t kRows = 9;

    explicit CProgramBrowserSummary(bool inEmbedded);
    void ShowPreset(int32_t inNumber) override;
    void RedrawFields() override;
    // The value text of row 1 to 9.
    const char* GetValue(int32_t inRow) const;

private:
    CLabel* mValues[kRows];
};

class CMultiBrowserSummary : public CBrowserSummary
{
public:
    static constexpr int32_t kRows = 8;

    explicit CMultiBrowserSummary(bool inEmbedded);
    void ShowPreset(int32_t inNumber) override;
    void RedrawFields() override;
    const char* GetValue(int32_t inRow) const;

private:
    CLabel* mValues[kRows];
};

}  // namespace UC
