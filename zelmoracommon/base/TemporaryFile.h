// A file written whole or not at all, for the writers that write through the
// run-time library's files: the writer writes a temporary file beside its
// target and puts it in the target's place only once every byte reached it
// (the one way of platform/filereplace). The temporary file has one name per
// target, so the next write of a target replaces what a killed write left of it.
#pragma once

#include <stdio.h>

#include "cstring.h"

// The temporary file of a target: "<target>.tmp", in the target's folder, so
// that putting it in place is one step on one disk.
CString TemporaryFileOf(const char* target);

// Opens the temporary file of target for writing (mode "w" text, "wb"
// binary), replacing any a killed write left. Null with errno set when it
// cannot be made, or when the target is refused before anything is written
// (filereplace::Refusal): a read-only file or a folder at the target
// (EACCES), a temporary file whose name would be too long (ENAMETOOLONG).
FILE* OpenTemporaryFile(const char* target, const char* mode);

// Removes the temporary file of target, whatever the length of its path
// (under Wine the run-time library's remove does not reach one longer than a
// path may be, which a write of an earlier version could leave). False when
// one stays.
bool RemoveTemporaryFile(const char* target);

// 0 when every byte written to the file reached the system, else the
// run-time library's error number: the run-time library may report a write
// that failed for a full disk only in the file's error state at the last
// flush, and the close may still answer success (as under Wine).
int FlushWritten(FILE* file);

// Puts the temporary file in the target's place in one step
// (filereplace::MoveIntoPlace): at every moment the target's name carries the
// old or the new file, and a read-only target is refused. 0, else the error
// number; on failure both files stay as they were.
int PutInPlace(const char* temporary, const char* target);

// Ends a write begun with OpenTemporaryFile: flushes, checks and closes the
// file and puts it in the target's place. 0, else the error number, and then
// the temporary file is gone and the target keeps its old bytes. `size`, when
// given, gets the bytes written (for the reason of a full disk).
int CloseIntoPlace(FILE* file, const char* target, unsigned long long* size = nullptr);
