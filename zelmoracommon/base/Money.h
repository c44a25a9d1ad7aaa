// Money rounds from the decimal value it stands for. Prices, counts, factors
// and rates are decimal numbers held in doubles, so a product that is a half
// in decimal (1 450 x 1,15 = 1 667,5) lands a hair beside it in binary
// (1667.4999999999998), and rounded as it lies it would lose its half.
#pragma once

// The amount rounded to whole units (decimals 0) or to hundredths
// (decimals 2; 0 to 4 are taken), halves away from zero, from its decimal
// value: the amount is first taken to 12 significant digits, more than any
// product or sum of a job's prices, counts, factors and rates holds, and far
// more than the binary error of a few such products and sums can reach.
// An amount that is not set or not finite comes back as it is; a whole 0 is
// +0. No floating-point trap is raised.
double RoundMoney(double amount, int decimals = 0);
