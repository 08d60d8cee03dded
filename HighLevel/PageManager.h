// The page manager as the UI thread's loop uses it. The pages come with the UI navigation.
#pragma once

namespace UC {

class PageManager
{
public:
    static PageManager* GetInstance();

    // Redraws the current page, menu bar and preset bar; UI thread.
    void ShowPage();
    int GetShowPageCount() const { return mShowPageCount; }

private:
    PageManager() = default;

    int mShowPageCount = 0;
};

}  // namespace UC
