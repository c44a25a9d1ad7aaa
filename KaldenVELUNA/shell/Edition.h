// The edition is fixed when the program is built: it chooses every text
// pair, the currency and the registry key.
#pragma once

// 0: the Czech edition (the delivered one); nonzero: the Slovak edition.
constexpr int EditionLanguage = 0;
