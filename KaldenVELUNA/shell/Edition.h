// The edition is fixed when the program is built: it chooses every text
// pair, the currency and the registry key.
#pragma once

// 0: the Czech edition (the delivered one); nonzero: the Slovak edition.
constexpr int EditionLanguage = 0;

// The decimals an amount of money shows on the items pages: whole crowns in
// the Czech edition, hundredths of a euro in the Slovak.
constexpr int MoneyDecimals() { return EditionLanguage == 0 ? 0 : 2; }
