// ZSoft PCX images in memory turned into 32-bit top-down pixels (blue, green,
// red, alpha 255), as the start-up logo needs them.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <windows.h>

struct PcxImage {
  int width = 0;
  int height = 0;
};

// Checks the header and answers the picture's size; false (with its error
// trace) for data that is no PCX image or a layout the decoder refuses.
bool ReadPCXHeader(const uint8_t* data, size_t size, PcxImage& image);
// Decodes into width * height pixels that the caller provides.
void DecodePCXPixels(const uint8_t* data, size_t size, const PcxImage& image, uint32_t* pixels);

// The picture as a 32-bit top-down DIB section, or null.
HBITMAP DecodePCX(const void* data, DWORD size);
HBITMAP LoadPCXResource(HINSTANCE instance, HRSRC resource);
