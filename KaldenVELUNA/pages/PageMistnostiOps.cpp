// The rooms operations of the rooms page: new, duplicated, opened and deleted
// rooms, the number of radiators of a room and of the whole list, the cell
// buttons, the two context menus and their commands. Not built yet: each
// hook below is where its operation goes; until then it does nothing.
#include "PageMistnosti.h"

// Ctrl+Insert, "Nový", "Duplikovat": a new room, or a copy of the template.
void CPage_Mistnosti::NovaPolozkaGrid_Mi(CMistnost*) {}

// "Otevřít": the room dialog on the room.
void CPage_Mistnosti::EditRoom_Mi(CMistnost*) {}

// Ctrl+Delete, "Odstranit".
void CPage_Mistnosti::DeleteRooms_Mi() {}

// The cell buttons of columns 102, 133 and 134 (and F4).
void CPage_Mistnosti::OnGridEditButton_Mi(structGridButtonNotify*) {}

void CPage_Mistnosti::ContextMenu_Mi(int, int) {}

void CPage_Mistnosti::ContextMenu_PS(int, int) {}

// Storing column 121 (nT) of the room list.
void CPage_Mistnosti::StoreRadiatorCount_Mi(CMistnost*, structGridItemInfo*) {}

BOOL CPage_Mistnosti::OnRoomCommand(UINT) { return FALSE; }
