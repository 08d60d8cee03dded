// The DEMO page: the demo songs, what the selected one plays on, and starting and stopping them.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CLabel;
class CSongsMenu;

class CDemoDialog : public CDialog, public CNaviguableMenuListener
{
public:
    static constexpr int32_t kValueCount = 8;

    CDemoDialog();

    void Initialize() override;
    void Activate() override;
    void Update() override;
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    static CSongsMenu* GetSongsMenu() { return sSongsMenu; }
    const CLabel* GetValue(int32_t inIndex) const { return mValues[inIndex]; }
    int8_t GetPageSong() const { return mPageSong; }

private:
    void Toggle(int32_t inIndex, bool inClosing);
    void Play(int32_t inIndex);
    void Stop();
    void ShowInfo(int32_t inIndex);

    // The one demo page's songs menu.
    static CSongsMenu* sSongsMenu;
    CLabel* mValues[kValueCount];
    int8_t mPageSong = -1;
};

}  // namespace UC
