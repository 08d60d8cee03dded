// Template 0: the product's own modular synthesizer.
#include "HighLevel/Template/Kalvex/KalvexTemplate.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CLayerTemplate.h"
#include "HighLevel/CRackDialog.h"
#include "HighLevel/PageManager.h"

namespace UC {
namespace {

// Routes module buttons and answers the input query for the plain modular instrument.
// OnModuleButton sorts by module level: a voice-level module opens its dialog on the rack page, a
// program-level one goes to its page through a small table, and other levels are ignored.
// InitProgram leaves the program as it is.
constexpr int32_t kRackGroup = 3;
constexpr int32_t kVoiceLevel = 0;
constexpr int32_t kProgramLevel = 1;

// The pages that the program-level modules open.
struct ModulePageRow
{
    int32_t mModuleId;
    int32_t mPage;
};
constexpr ModulePageRow kProgramModulePages[] = {{53, 12}, {54, 13}, {56, 11}};

}  // namespace

KalvexTemplate::KalvexTemplate() : mRackDialog(new CRackDialog())
{
    SetName("Kalvex", mRackDialog);
}

CDialog* KalvexTemplate::GetRackDialog()
{
    return mRackDialog;
}

void KalvexTemplate::InitProgram(CProgramPreset&) {}

void KalvexTemplate::OnModuleButton(int32_t inModuleId, int16_t inModuleType)
{
    PageManager* pages = PageManager::GetInstance();
    const int32_t level = ModulesConf::GetModuleLevel(inModuleId);
    if (level == kVoiceLevel) {
        if (pages->GetPageGroup() != kRackGroup) {
            pages->ShowGroupPage(kRackGroup);
        }
        // The current dialog is asked for after the group switch, so the request goes to the page
        // now shown; one that is not a CLayerTemplate is left alone.
        if (auto* page = dynamic_cast<CLayerTemplate*>(pages->GetCurrentDialog())) {
            page->OpenModuleDialog(inModuleId, inModuleType, 0);
        }
        return;
    }
    if (level != kProgramLevel) {
        return;
    }
    // A program-level module without a row opens nothing.
    for (const ModulePageRow& row : kProgramModulePages) {
        if (row.mModuleId == inModuleId) {
            pages->SetPage(row.mPage);
            return;
        }
    }
}

bool KalvexTemplate::HasPatchPage()
{
    return true;
}

bool KalvexTemplate::IsInputAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex,
                                    int16_t inModuleType)
{
    // The helper tells whether the input is refused, hence the negation.
    return !IsZR46EnvelopeInputRefused(inTarget, inModuleId, inParameterIndex, inModuleType);
}

}  // namespace UC
