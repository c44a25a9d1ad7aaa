// The "Workbook" stream of a workbook in BIFF8: the globals, then one substream per worksheet.
#pragma once

#include <stdint.h>
#include <vector>

class CXlsWorkbook;

namespace xlswriter {

std::vector<uint8_t> BuildWorkbookStream(const CXlsWorkbook& book);

// The RK form of a number when it carries the number exactly (4 bytes instead of 8).
bool ToRk(double value, uint32_t& rk);

}  // namespace xlswriter
