// The simulator's own programs: voices built in a slot's program object without DSP messages, the
// starting programs of the template chooser's entries and one program of each template, all
// labelled as the simulator's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HighLevel/CProgramPreset.h"

namespace UC {
namespace Board {
namespace SimPrograms {

struct Cable
{
    int32_t mSource;
    int32_t mSourcePort;
    int32_t mDestination;
    int32_t mDestinationPort;
};

struct Module
{
    int32_t mId;
    int16_t mType;
};

struct Voice
{
    std::vector<Module> mModules;
    std::vector<Cable> mCables;
    uint32_t mSynthType = 0;
};

// The program of a voice in a slot's object; no DSP message is sent.
void Build(CProgramPreset& ioProgram, const Voice& inVoice);

// The program file of the object as the program writer lays it out, under inName; empty on failure.
std::string FileBytes(CProgramPreset& ioProgram, const char* inName);

struct StartingProgram
{
    const char* mFile;  // under "/mnt/DataFiles/Templates/"
    Voice mVoice;
};

// The six starting programs of the template chooser; any valid program serves, each differs.
std::vector<StartingProgram> StartingPrograms();

// The voice of a TV3 program: the modules its panel and pages address and five modulation cables.
Voice TV3Voice();

struct TemplateProgram
{
    int32_t mNumber;  // a user program number
    const char* mName;
    Voice mVoice;
    int16_t mFirstEffectKind = -1;  // the kind of effect unit 1 (its record's word 11, high byte); -1: as reset
};

// One program of each template, Dravik, Wexa, ZR46 and TV3, at user programs 990 to 993.
std::vector<TemplateProgram> TemplatePrograms();

// The designer the simulator's programs carry.
constexpr const char* kDesigner = "Simulator";

// The files of the starting programs and of the template programs, in that order: the path under
// the root, and the file's bytes built in a scratch program object (left empty afterwards). A
// template program has a UID of its own, so that its header record is not a free one.
struct ProgramFile
{
    std::string mPath;
    std::string (*mBytes)(CProgramPreset& ioScratch, size_t inIndex);
    size_t mIndex;
};
std::vector<ProgramFile> LibraryProgramFiles();

}  // namespace SimPrograms
}  // namespace Board
}  // namespace UC
