// Folders of files for the packer's tests, and the packer itself.
#pragma once

#include <windows.h>
#include <stdint.h>

#include <string>

#include "archivecheck.h"

namespace packertest {

// The one list of expected archives of this test program.
testsupport::ArchiveExpectations& Expected();

typedef int(__cdecl* CompressFilesFn)(const char* archive, const char* folder, const char* mask, char* error,
                                      int size);
// CompressFiles of the packer beside this program.
CompressFilesFn Packer();

enum class Content { Text, Random, Empty };
// Writes size bytes of the kind to the file; text is CP1250 lines with Czech letters.
bool WriteContent(const std::string& path, Content kind, uint64_t size, uint32_t seed = 1);
bool Exists(const std::string& path);

}  // namespace packertest
