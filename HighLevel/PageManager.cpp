// The page manager's redraw.
#include "HighLevel/PageManager.h"

namespace UC {

PageManager* PageManager::GetInstance()
{
    static PageManager* sInstance = new PageManager();
    return sInstance;
}

void PageManager::ShowPage()
{
    ++mShowPageCount;
}

}  // namespace UC
