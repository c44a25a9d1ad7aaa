// The radiators that the pages make and remove when the designer changes a
// room's number of radiators.
#pragma once

class CDataKALV;
class CMistnost;
class CTeleso;

// A default radiator with the room's ti and its group's tw1, dt and three
// correction factors, appended to the room and numbered "CM-nn".
CTeleso* PridejNoveTeleso(CMistnost& mistnost);
// Deletes every radiator of the room.
void ZrusTelesa(CMistnost& mistnost);
// Appends new radiators, or deletes them from the end, until the room has n.
void NastavPocetTeles(CMistnost& mistnost, int n);
// The drawing holds the room: the job's drawing-link switch is on and one of
// its radiators carries the on-drawing mark.
bool DrzenaVykresem(const CMistnost& mistnost, const CDataKALV& data);
