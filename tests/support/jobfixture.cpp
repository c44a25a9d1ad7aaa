/*
 * Fills job objects with groups, rooms, priced items and accessories, and holds the hand-worked
 * amounts that a calculation over them must give. The heated builders call the plain ones and then
 * set temperatures and needs. The offer tables share one line order: names, prices and the lines
 * of each case go by the same index, so a line added or moved must change in all of them. A case
 * needs AppendOfferItems for the prices and AppendOfferRates for the rates, both on the same job.
 */
#include "jobfixture.h"

#include "DataKALV.h"
#include "Mistnost.h"
#include "PolozkaVELUNA.h"
#include "ProvozniSkupina.h"
#include "UlohaVELUNA.h"

namespace jobfixture {

CProvozniSkupina* AppendGroup(CDataKALV& job, int number, char letter, int flags) {
  CProvozniSkupina* group = new CProvozniSkupina;
  group->m_Cislo = number;
  group->m_Index = letter;
  group->m_Priznaky = flags;
  job.m_Skupiny.Array.Add(group);
  return group;
}

CMistnost* AppendRoom(CProvozniSkupina* group, const char* number) {
  CMistnost* room = new CMistnost;
  room->m_Cislo = number;
  // The link runs both ways: the room points to its group and the group's array holds the room. A
  // room moved to another group needs both changed.
  room->m_Skupina = group;
  group->m_Mistnosti.Array.Add(room);
  return room;
}

CProvozniSkupina* AppendHeatedGroup(CDataKALV& job, int number, char letter, const char* name, double dt,
                                    int flags) {
  CProvozniSkupina* group = AppendGroup(job, number, letter, flags);
  group->m_Nazev = name;
  group->m_ti = 20;
  group->m_tw1 = 75;
  group->m_dt = dt;
  group->m_fi0 = group->m_fix = group->m_fip = 1.0;
  return group;
}

CMistnost* AppendHeatedRoom(CProvozniSkupina* group, const char* number, const char* description) {
  CMistnost* room = AppendRoom(group, number);
  room->m_Popis = description;
  // Set here and not taken from the group, so a group whose m_ti a test has changed still gets
  // rooms at 20.
  room->m_ti = 20;
  room->m_Q = 1000;
  return room;
}

// ---- The offer job ------------------------------------------------------------

CPolozkaVELUNA* AppendItem(TIdPtrArray<CPolozkaVELUNA>& list, const char* line, int number, int count,
                           double price) {
  CPolozkaVELUNA* item = new CPolozkaVELUNA;
  item->m_Linie = line;
  item->m_Cislo = number;
  item->m_Pocet = count;
  item->m_Cena = price;
  list.Array.Add(item);
  return item;
}

CPrislusenstvi* AppendAccessory(CUlohaVELUNA& job, int number, const char* name, int count, double price) {
  CPrislusenstvi* accessory = new CPrislusenstvi;
  accessory->m_Cislo = number;
  accessory->m_Nazev = name;
  accessory->m_Pocet = count;
  accessory->m_Cena = price;
  job.m_Prislusenstvi.Array.Add(accessory);
  return accessory;
}

const char* const kOfferLineNames[OFFER_LINES] = {"TAMIR", "QUIRENT", "QUIRENT mřížky", "Příslušenství",
                                                  "Součty"};
// The last price is the sum of the four before it, so a changed item price changes two entries
// here and the amounts in kOfferCases.
const double kOfferLinePrices[OFFER_LINES] = {12560, 6100, 2070, 2420, 23150};

// A line without a discount offers at its price; the sums add every line.
// 5 % of 12560 = 628, 10 % of 6100 = 610, 20 % of 2070 = 414, 15 % of 2420
// = 363; 10 % commissions 1256 + 610 + 207 + 242 = 2315. A discount of
// 150 % on TAMIR (as a job file may hold it) takes the whole 12560, not
// 18840, and leaves TAMIR 0 to offer, not -6280: the sums offer 6100 + 2070
// + 2420 = 10590. Discounts that end in half a crown round away from zero
// and the offer is the base less them: 12,5 % of 6100 = 762,5 gives 763 and
// 5337 (not 5338), 50 % of 2070 = 1035, 12,5 % of 2420 = 302,5 gives 303 and
// 2117 (not 2118); the sums discount 2101 and offer 12560 + 5337 + 1035 +
// 2117 = 21049 = 23150 - 2101.
const OfferCase kOfferCases[OFFER_CASES] = {
    {"no rates",
     {{0, 0, 0, 0, 12560}, {0, 0, 0, 0, 6100}, {0, 0, 0, 0, 2070}, {0, 0, 0, 0, 2420}, {0, 0, 0, 0, 23150}}},
    {"10 % commission and 5 % discount on TAMIR alone",
     {{10, 5, 1256, 628, 11932}, {0, 0, 0, 0, 6100}, {0, 0, 0, 0, 2070}, {0, 0, 0, 0, 2420},
      {0, 0, 1256, 628, 22522}}},
    {"10 % commission and a discount on every line",
     {{10, 5, 1256, 628, 11932}, {10, 10, 610, 610, 5490}, {10, 20, 207, 414, 1656}, {10, 15, 242, 363, 2057},
      {0, 0, 2315, 2015, 21135}}},
    {"negative rates on QUIRENT count as none",
     {{10, 5, 1256, 628, 11932}, {-10, -5, 0, 0, 6100}, {0, 0, 0, 0, 2070}, {0, 0, 0, 0, 2420},
      {0, 0, 1256, 628, 22522}}},
    {"a discount over 100 % on TAMIR offers nothing there",
     {{0, 150, 0, 12560, 0}, {0, 0, 0, 0, 6100}, {0, 0, 0, 0, 2070}, {0, 0, 0, 0, 2420},
      {0, 0, 0, 12560, 10590}}},
    {"discounts that end in half a crown",
     {{0, 0, 0, 0, 12560}, {0, 12.5, 0, 763, 5337}, {0, 50, 0, 1035, 1035}, {0, 12.5, 0, 303, 2117},
      {0, 0, 0, 2101, 21049}}},
};

void AppendOfferItems(CUlohaVELUNA& job) {
  AppendItem(job.m_Radiatory, "TAMIR", 1001, 2, 3500);
  AppendItem(job.m_Radiatory, "TAMIR", 1002, 2, 2780);
  // One convector feeds two lines of the summary: its m_Cena of 6100 gives QUIRENT and its
  // m_CenaMrizky of 2070 gives QUIRENT mřížky.
  CPolozkaVELUNA* convector = AppendItem(job.m_Konvektory, "QUIRENT", 2001, 1, 6100);
  convector->m_KodMrizky = "WZ-1202641060Y";
  convector->m_CenaMrizky = 2070;
  AppendAccessory(job, 4001, "Ventil", 4, 455);
  AppendAccessory(job, 4002, "Držák", 2, 300);
}

void AppendBillionBudget(CUlohaVELUNA& job) {
  AppendItem(job.m_Radiatory, "TAMIR", 1001, 1, 10.4);
  // Each price fits a signed 32-bit integer, and so do two together (2 000 000 000); the third
  // takes the sum past 2 147 483 647.
  AppendAccessory(job, 4001, "Ventil", 1, 1e9);
  AppendAccessory(job, 4002, "Držák", 1, 1e9);
  AppendAccessory(job, 4003, "Zátka", 1, 1e9);
  // With the 10.4 above, the exact total is 3000000010.9. It rounds to 3000000011, the same as the
  // rounded lines added up (10 + 3000000001), so both ways of summing agree.
  AppendAccessory(job, 4004, "Těsnění", 1, 0.5);
  CProvize* rates = new CProvize;
  // The rates find their line by this text, so it must match the name in kBillionLines. TAMIR gets
  // no entry and keeps zero rates.
  rates->m_Nazev = "Příslušenství";
  rates->m_Provize = 10;
  rates->m_Rabat = 20;
  job.m_Provize.Array.Add(rates);
}

// The rates apply to the rounded base: 10 % of 3000000001 is 300000000.1, shown as 300000000, and
// 20 % is 600000000.2, shown as 600000000. The offer is 3000000001 - 600000000 = 2400000001.
const MoneyLine kBillionLines[BILLION_LINES] = {
    {"TAMIR", 1, 10, 10, 10, 10, 0, 0, 10},
    {"Příslušenství", 4, 3000000001, 3000000001, 3000000001, 3000000001, 300000000, 600000000, 2400000001},
    {"Součty", 5, 3000000011, 3000000011, 3000000011, 3000000011, 300000000, 600000000, 2400000011},
};

std::string MoneyText(double money) {
  if (money == 0) return "";
  // The cast cuts off a fraction instead of rounding it, so callers pass amounts that are already
  // whole.
  std::string digits = std::to_string(static_cast<long long>(money));
  // Works from the right, so an inserted space does not shift the places still to come: 3000000011
  // is split at 7, 4 and 1 into "3 000 000 011". Three digits or fewer start at 0 or below and
  // stay as they are.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, " ");
  return digits;
}

void AppendOfferRates(CUlohaVELUNA& job, const OfferCase& offer) {
  // Stops before the sums line, which has no rates of its own. The other four get an entry even
  // when both rates are 0.
  for (int i = 0; i < OFFER_LINES - 1; i++) {
    CProvize* rates = new CProvize;
    rates->m_Nazev = kOfferLineNames[i];
    rates->m_Provize = offer.lines[i].commissionRate;
    rates->m_Rabat = offer.lines[i].discountRate;
    job.m_Provize.Array.Add(rates);
  }
}

}  // namespace jobfixture
