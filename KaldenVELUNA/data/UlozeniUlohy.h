// Field primitives of the job-level records (items, lines and the job root):
// each answers false once the stream has failed, so records chain them with &&.
#pragma once

#include <afx.h>

class CIdStream;

namespace ZaznamUlohy {

bool UlozCislo(CIdStream* stream, const int& hodnota);
bool UlozRealne(CIdStream* stream, const double& hodnota);
bool UlozText(CIdStream* stream, const CString& text);

bool CtiCislo(CIdStream* stream, int& hodnota);
// A NaN in the file becomes the not-set value.
bool CtiRealne(CIdStream* stream, double& hodnota);
bool CtiText(CIdStream* stream, CString& text);

}  // namespace ZaznamUlohy
