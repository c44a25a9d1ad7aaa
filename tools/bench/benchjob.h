// What the job benchmarks share: generated jobs built with the data model, and
// the reference that costs only the bytes (read into a buffer, CRC-32).
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "UlohaVELUNA.h"

// A job of rooms in groups of at most roomsPerGroup, each room with two
// windows and two radiators, every fourth room heated by the room before it
// through a heating link, an item per 20 rooms, Czech texts; linked.
void NaplnUlohu(CUlohaVELUNA& uloha, int pocetMistnosti, int mistnostiNaSkupinu = 1000);
// A bill entry (catalogue radiator with output and price) for every radiator
// key of such a job, so that its report lists and prices the radiators; linked.
void PridejKusovnik(CUlohaVELUNA& uloha);

unsigned Crc32(const unsigned char* data, size_t size);
// The reference of a read: the file's bytes into a new buffer, and their CRC-32.
bool ReadReference(const std::string& path);
// The same into a buffer kept from the run before, whose pages are already
// touched (as a pooled reader's are): no page faults in the reference.
bool ReadReferenceWarm(const std::string& path, std::vector<unsigned char>& buffer);
std::vector<unsigned char> FileBytes(const std::string& path);
