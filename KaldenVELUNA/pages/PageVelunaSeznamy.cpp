// The cell value lists of the "Radiátory" page's grids.
#include "PageVeluna.h"

#include "PolozkaVELUNA.h"
#include "XKatalog.h"

void CPage_Veluna::OnGridEditButton(structGridButtonNotify* record, int column) {
  if (record->hdr.idFrom == 1026) OnGridEditButton_Kon(record, column);
  else OnGridEditButton_Tel(record, column);
}

void CPage_Veluna::OnGridEditButton_Tel(structGridButtonNotify* record, int column) {
  (void)record;
  (void)column;
}

void CPage_Veluna::OnGridEditButton_Kon(structGridButtonNotify* record, int column) {
  (void)record;
  (void)column;
}

void CPage_Veluna::SeradModelyRady(const char* line, TIndirectArray<CXKModel>& result) {
  (void)line;
  result.DetachAll();
}

void CPage_Veluna::OpravVolbyQUIRENT(CPolozkaVELUNA& polozka) { (void)polozka; }
