// Builders of fixture jobs with the data model: groups and rooms appended in
// the caller's order (unsorted, as a loaded job holds them), so that a test
// can also build what the pages would refuse, such as a repeated number.
#pragma once

class CDataKALV;
class CProvozniSkupina;
class CMistnost;

namespace jobfixture {

CProvozniSkupina* AppendGroup(CDataKALV& job, int number, char letter, int flags = 0);
CMistnost* AppendRoom(CProvozniSkupina* group, const char* number);

// A group of 20 °C rooms heated with 75 °C water, every factor 1.0.
CProvozniSkupina* AppendHeatedGroup(CDataKALV& job, int number, char letter, const char* name, double dt,
                                    int flags);
// A 20 °C room that needs 1000 W.
CMistnost* AppendHeatedRoom(CProvozniSkupina* group, const char* number, const char* description);

}  // namespace jobfixture
