// The edition is fixed when the program is built: it chooses every text
// pair, the currency and the registry key.
#pragma once

#include "Money.h"

// 0: the Czech edition (the delivered one); nonzero: the Slovak edition.
constexpr int EditionLanguage = 0;

// The decimals an amount of money shows on the items pages: whole crowns in
// the Czech edition, hundredths of a euro in the Slovak.
constexpr int MoneyDecimals() { return EditionLanguage == 0 ? 0 : 2; }

// An amount worked out from prices, counts and surcharges as the items pages
// show it, rounded from its decimal value: the cells, the workbook and the
// printout hold it so.
inline double ShownMoney(double amount) { return RoundMoney(amount, MoneyDecimals()); }
