// Builders of fixture jobs with the data model: groups and rooms appended in
// the caller's order (unsorted, as a loaded job holds them), so that a test
// can also build what the pages would refuse, such as a repeated number.
#pragma once

#include <string>

class CDataKALV;
class CProvozniSkupina;
class CMistnost;
class CPolozkaVELUNA;
class CPrislusenstvi;
class CUlohaVELUNA;
template <class T> class TIdPtrArray;

namespace jobfixture {

CProvozniSkupina* AppendGroup(CDataKALV& job, int number, char letter, int flags = 0);
CMistnost* AppendRoom(CProvozniSkupina* group, const char* number);

// A group of 20 °C rooms heated with 75 °C water, every factor 1.0.
CProvozniSkupina* AppendHeatedGroup(CDataKALV& job, int number, char letter, const char* name, double dt,
                                    int flags);
// A 20 °C room that needs 1000 W.
CMistnost* AppendHeatedRoom(CProvozniSkupina* group, const char* number, const char* description);

// A manufacturer item of the product line, with its number, count and unit price.
CPolozkaVELUNA* AppendItem(TIdPtrArray<CPolozkaVELUNA>& list, const char* line, int number, int count,
                           double price);

// An accessory of the job, with its number, name, count and unit price.
CPrislusenstvi* AppendAccessory(CUlohaVELUNA& job, int number, const char* name, int count, double price);

// ---- A budget whose offer is worked out by hand ----------------------------
//
// The items give these lines of the calculation summary, in this order, with
// no surcharges (each line's price with surcharges is its price):
//   TAMIR           2 x 3500 + 2 x 2780   = 12560
//   QUIRENT         one convector            6100
//   QUIRENT mřížky  the convector's grille   2070
//   Příslušenství   4 x 455 + 2 x 300      =  2420
//   Součty                                   23150
void AppendOfferItems(CUlohaVELUNA& job);

enum { OFFER_LINES = 5 };
extern const char* const kOfferLineNames[OFFER_LINES];
extern const double kOfferLinePrices[OFFER_LINES];
struct OfferLine {
  double commissionRate, discountRate;  // per cent as typed; 0 none
  double commission, discount, offer;   // worked out by hand
};
struct OfferCase {
  const char* name;
  OfferLine lines[OFFER_LINES];  // the sums line's rates are never used
};
// No rates at all; a rate on one line; rates on every line; negative rates,
// which count as none; a discount over 100 %, which leaves its line nothing
// to offer; discounts that end in half a crown, whose offer is the base less
// the rounded discount.
enum { OFFER_CASES = 6 };
extern const OfferCase kOfferCases[OFFER_CASES];
// The case's rates as the job's commission lines, by line name.
void AppendOfferRates(CUlohaVELUNA& job, const OfferCase& offer);
// ---- A budget beyond 2 147 483 647, worked out by hand ------------------------
//
// One TAMIR item at 10.4 (shown 10) and four accessories, three at
// 1 000 000 000 and one at 0.5, with 10 % commission and 20 % discount on
// the accessories; every amount as shown, whole:
//   TAMIR           10, no rates, offer 10
//   Příslušenství   3 000 000 000.5 shows 3 000 000 001 (both bases too);
//                   commission 300 000 000, discount 600 000 000, offer
//                   0.8 x 3 000 000 001 = 2 400 000 001
//   Součty          3 000 000 011, offer 2 400 000 011
void AppendBillionBudget(CUlohaVELUNA& job);

enum { BILLION_LINES = 3 };
struct MoneyLine {
  const char* name;
  int count;
  double base, surcharged, commissionBase, discountBase, commission, discount, offer;
};
extern const MoneyLine kBillionLines[BILLION_LINES];

// Whole money as the budget and the summary show it: thousands set apart by
// a space ("23 150"); nothing for 0.
std::string MoneyText(double money);

}  // namespace jobfixture
