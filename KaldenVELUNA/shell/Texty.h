// The quantity texts: long column names of the grids and the captions of the
// printed tables. Pages and print tables refer to a text by its position, so
// one quantity reads alike everywhere.
#pragma once

enum { kPocetTextu = 125 };

// The chosen edition's text of each entry; filled before any window exists.
extern const char* Texty[kPocetTextu];

// Chooses the texts of an edition (0 Czech, else Slovak). Static
// initialisation does it once with the build's edition.
void NaplnTexty(int edition);
