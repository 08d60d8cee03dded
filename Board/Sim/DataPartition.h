// What a fresh instrument's data partition holds that the programs never make themselves: the
// pattern bank files and the two header tables.
#pragma once

#include <cstdint>
#include <string>

namespace UC {
namespace Board {
namespace DataPartition {

// The pattern bank files A to P that the current root lacks, each of 16 records of the default
// pattern; a bank file already there is left as it is. Returns how many were written.
int WriteMissingBankFiles();

// The program and the multi header tables as the instrument keeps them: the record of each preset
// file under inRoot, and elsewhere the free record that the firmware's own reset writes.
std::string ProgramHeaderTable(const std::string& inRoot);
std::string MultiHeaderTable(const std::string& inRoot);

}  // namespace DataPartition
}  // namespace Board
}  // namespace UC
