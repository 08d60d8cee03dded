// Template 1: stamps the synth type and writes module 75's record whole.
#include "HighLevel/Template/Wexa/WexaTemplate.h"

#include "HighLevel/Template/Wexa/CWexaDialog.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

constexpr int32_t kWexaModule = 75;
// Level 1, version 1; instance 0, kind 77; 7 words; type 1; three zero words.
constexpr int16_t kWexaRecord[] = {0x0101, 77 << 8, 7, SYNTH_TYPE_WEXA, 0, 0, 0};
static_assert(sizeof kWexaRecord == 14, "module 75's record is 14 bytes");

}  // namespace

WexaTemplate::WexaTemplate() : mRackDialog(new CWexaDialog())
{
    SetName("Wexa 1700", mRackDialog);
}

CDialog* WexaTemplate::GetRackDialog()
{
    return mRackDialog;
}

void WexaTemplate::InitProgram(CProgramPreset& ioProgram)
{
    StampSynthType(ioProgram, SYNTH_TYPE_WEXA);
    WriteModuleWords(ioProgram, kWexaModule, kWexaRecord, 7);
}

void WexaTemplate::OnModuleButton(int32_t, int16_t) {}

const WidgetImage* WexaTemplate::GetPicture()
{
    return &GetWidgetImage(kImageTemplateWexa);
}

}  // namespace UC
