// Radiator numbers "CM-nn": the room number, a dash and the 1-based position
// of the radiator in its room's list ("%s-%02d").
#pragma once

#define CISLO_TELESA_FORMAT "%s-%02d"

// Orders by room number (PorovnatCM), then by the serial after the dash.
int PorovnatCTS(const char* a, const char* b);
