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
    // The value text of row 1 to N.
    const char* GetValue(int32_t inRow) const;

    struct Row
    {
        const char* caption;
        uint32_t captionFont;
    };

protected:
    // The box and the title; the colours follow the embedded flag.
    CBrowserSummary(const char* inTitle, bool inEmbedded);
    static constexpr int32_t kMaxRows = 9;

    // The captions of the rows top down, then their value labels (each starting with inSample).
    void AddRows(const Row* inRows, int32_t inCount, const char* inSample);
    // The value labels of rows inFirstRow to inLastRow (1-based), while the panel is shown.
    void RedrawRows(int32_t inFirstRow, int32_t inLastRow);
    // The value labels of rows inFirstRow to inLastRow read "???".
    void ShowUnknown(int32_t inFirstRow, int32_t inLastRow);

    CLabel* mValues[kMaxRows] = {};
    int32_t mRowCount = 0;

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
};

class CMultiBrowserSummary : public CBrowserSummary
{
public:
    static constexpr int32_t kRows = 8;

    explicit CMultiBrowserSummary(bool inEmbedded);
    void ShowPreset(int32_t inNumber) override;
    void RedrawFields() override;
};

}  // namespace UC
