#include "Texty.h"

#include "Edition.h"

namespace {

// Czech and Slovak text of each entry, in table order. Some texts stand
// twice (13 and 21, 26 and 44): different tables read them.
const char* const kPary[kPocetTextu][2] = {
    {"1.rozměr místnosti", "1.rozmer miestnosti"},  // 0
    {"2.rozměr místnosti", "2.rozmer miestnosti"},  // 1
    {"", ""},  // 2
    {"Zadaná nevyužitelná plocha místnosti", "Zadaná nevyužiteľná plocha miestnosti"},  // 3
    {"Podlahová plocha místnosti", "Podlahová plocha miestnost"},  // 4
    {"Barva", "Farba"},  // 5
    {"Číslo místnosti", "Číslo miestnosti"},  // 6
    {"Číslo tělesa", "Číslo telesa"},  // 7
    {"Celkem K", "Celkom K"},  // 8
    {"Konvektory - cena celkem", "Konvektory - cena celkom"},  // 9
    {"Celkem M", "Celkom M"},  // 10
    {"Mřížky - cena celkem", "Mriežky - cena celkom"},  // 11
    {"0-bez snížení, 1-snížení na straně přívodu, 2-snížení naproti přívodu, 3-snížena obě čela", "0-bez zníženia, 1-zníženie na strane prívodu, 2-zníženie oproti prívodu, 3-znížené obe čelá"},  // 12
    {"Cena tělesa", "Cena telesa"},  // 13
    {"Cena skupiny včetně příplatků", "Cena skupiny vrátane príplatkov"},  // 14
    {"Základní cena skupiny", "Základná cena skupiny"},  // 15
    {"Cena mřížky", "Cena mriežky"},  // 16
    {"Cena mřížky včetně příplatku", "Cena mriežky vrátane príplatku"},  // 17
    {"Cena příslušenství", "Cena príslušenstva"},  // 18
    {"Cena s přílatkem", "Cena s príplatkom"},  // 19
    {"Cena s přílatkem za barvu", "Cena s príplatkom za farbu"},  // 20
    {"Cena tělesa", "Cena telesa"},  // 21
    {"Název ceníku", "Názov cenníka"},  // 22
    {"Číslo provozní skupiny", "Číslo prevádzkovej skupiny"},  // 23
    {"Délka", "Dĺžka"},  // 24
    {"Délka mřížky", "Dĺžka mriežky"},  // 25
    {"Délka tělesa", "Dĺžka telesa"},  // 26
    {"Odchylka výkonu", "Odchýlka výkonu"},  // 27
    {"Číslo vytápěné místnosti", "Čislo vykurovanej miestnosti"},  // 28
    {"Teplotní spád", "Teplotný spád"},  // 29
    {"Opravný součinitel - zákryt tělesa", "Opravný súčiniteľ - zákryt telesa"},  // 30
    {"Opravný součinitel - tw1, dt, ti", "Opravný súčiniteľ - tw1, dt, ti"},  // 31
    {"Celkový opravný součinitel", "Celkový opravný súčiniteľ"},  // 32
    {"Opravný součinitel - umístění tělesa v místnosti", "Opravný súčiniteľ - umiestnenie telesa v miestnosti"},  // 33
    {"Fix QTp tělesa", "Fix QTp telesa"},  // 34
    {"Fix specifikace tělesa", "Fix špecifikácie telesa"},  // 35
    {"Opravný součinitel - připojení tělesa", "Opravný súčiniteľ - pripojenie teles"},  // 36
    {"Hloubka tělesa", "Hĺbka telesa"},  // 37
    {"IDŘ", "IDR"},  // 38
    {"Identifikační číslo modelu", "Identifikačné číslo modelu"},  // 39
    {"Identifikační číslo řady", "Identifikačné číslo rady"},  // 40
    {"Identifikační číslo tělesa", "Identifikačné číslo telesa"},  // 41
    {"Index provozní skupiny", "Index prevádzkovej skupiny"},  // 42
    {"Odečíst ztrátu podlahové konstrukce", "Odpočítať stratu podlahovej konštrukcie"},  // 43
    {"Délka tělesa", "Dĺžka telesa"},  // 44
    {"Zadaná délka tělesa", "Zadaná dĺžka telesa"},  // 45
    {"Příplatek na lakování dřeva", "Príplatok za lakovanie drev"},  // 46
    {"Hmotnost tělesa", "Hmotnosť telesa"},  // 47
    {"Materiál a barva lamel", "Materiál a farba lamiel"},  // 48
    {"Kč", "€"},  // 49
    {"Model tělesa", "Model telesa"},  // 50
    {"Modelová řada", "Modelová rada"},  // 51
    {"Mřížka", "Mriežka"},  // 52
    {"R-příčná, L-podélná", "R-priečna, L-pozdĺžna"},  // 53
    {"Nabídková cena", "Ponuková cena"},  // 54
    {"Název příslušenství", "Názov príslušenstva"},  // 55
    {"Objednací kód", "Objednávací kód"},  // 56
    {"Počet kusů", "Počet kusov"},  // 57
    {"Podélná", "Pozdĺžna"},  // 58
    {"Příplatek na podélnou orientaci lamel", "Príplatok za  orientáciu lamiel"},  // 59
    {"Popis místnosti", "Popis miestnosti"},  // 60
    {"Popis provozní skupiny", "Popis prevádzkovej skupiny"},  // 61
    {"Popis tělesa", "Popis telesa"},  // 62
    {"Pořadové číslo", "Poradové číslo"},  // 63
    {"Povrchová úprava lamel", "Povrchová úprava lamiel"},  // 64
    {"Přídavek projektanta", "Prídavok projektanta"},  // 65
    {"Příplatek", "Príplatok"},  // 66
    {"Příplatek za barvu", "Príplatok za farbu"},  // 67
    {"Přívod", "Prívod"},  // 68
    {"Přívod P pravý/ L levý", "Prívod P pravý/ L ľavý"},  // 69
    {"Provedení rámu, 0-není osazen, 1-hliník, 2-bronz, 3-světlý bronz", "Prevedenie rámu, 0-nie je osadený, 1-hliník, 2-bronz, 3-svetlý bronz"},  // 70
    {"Provize", "Provízia"},  // 71
    {"Celkový požadovaný tepelný výkon", "Celkový požadovaný tepelný výkon"},  // 72
    {"Instalovaný výkon", "Inštalovaný výkon"},  // 73
    {"Poměr QMi/QMu", "Pomer QMi/QMu"},  // 74
    {"Celkový požadovaný tepelný výkon, který je třeba nainstalovat", "Celkový požadovaný tepelný výkon, ktorý je potrebné nainštalovať"},  // 75
    {"Nominální výkon", "Nominálny výkon"},  // 76
    {"Poměr QTp/QMi, váha tělesa v místnosti", "Pomer QTp/QMi, váha telesa v miestnosti"},  // 77
    {"Poměr QTp/QMu, váha tělesa v místnosti", "Pomer QTp/QMu, váha telesa v miestnosti"},  // 78
    {"Poměr QTr/QMi, váha tělesa v místnosti", "Pomer QTr/QMi, váha telesa v miestnosti"},  // 79
    {"Poměr QTr/QMu, váha tělesa v místnosti", "Pomer QTr/QMu, váha telesa v miestnosti"},  // 80
    {"Poměr QTr/QTp", "Pomer QTr/QTp"},  // 81
    {"Redukovaný výkon těles", "Redukovaný výkon telies"},  // 82
    {"Tepelný tok do jiné místnosti", "Tepelný tok do inej miestnosti"},  // 83
    {"Poznámka ke Qjz", "Poznámka k Qjz"},  // 84
    {"Tepelný výkon z jiných zdrojů", "Tepelný výkon z iných zdrojov"},  // 85
    {"Tepelná ztráta místnosti", "Tepelná strata miestnosti"},  // 86
    {"Výkon tělesa při tw1, tw2, tD", "Výkon telesa při tw1, tw2, tD"},  // 87
    {"Zadaná hodnota výkonu podlahového topení", "Zadaná hodnota výkonu podlahového kúrenia"},  // 88
    {"Tepelná ztráta místnosti větráním", "Tepelná strata miestnosti vetraním"},  // 89
    {"Tepelný tok z jiné místnosti", "Tepelný tok z inej miestnosti"},  // 90
    {"Tepelná ztráta místnosti podlahovou konstrukcí", "Tepelná strata miestnosti podlahovou konštrukciou"},  // 91
    {"Regulace", "Regulacia"},  // 92
    {"´-´Bez regulace, ´E´230V,  ´T´24V", "´ -´Bez regulácie, ´E´ 230V, ´T´ 24V"},  // 93
    {"Rozpěrka", "Rozperka"},  // 94
    {"Příplatek za změnu rozpěrek u mřížek Dřevo", "Príplatok za zmenu rozperiek pri mriežkach Drevo"},  // 95
    {"Plocha tělesa", "Plocha telesa"},  // 96
    {"S přílatkem", "S príplatkom"},  // 97
    {"Šířka", "Šírka"},  // 98
    {"Šířka mřížky", "Šírka mriežky"},  // 99
    {"Specifikace", "Špecifikácia"},  // 100
    {"Specifikace K", "Špecifikácia K"},  // 101
    {"Specifikace M", "Špecifikácia M"},  // 102
    {"Objednací kód mřížky", "Objednávací kód mriežky"},  // 103
    {"Tělesa - cena celkem", "Telesá - cena celkom"},  // 104
    {"Typ tělesa", "Typ telesa"},  // 105
    {"Typ Rámu, N-není osazen, U-profil U, F-profil F", "Typ Rámu, N-nie je osadený, U-profil U, F-profil F"},  // 106
    {"Typové označení", "Typové označenie"},  // 107
    {"Uživatelské číslo místnosti", "Užívateľské číslo miestnosti"},  // 108
    {"Objem tělesa", "Objem telesa"},  // 109
    {"Vybraná provozní skupina", "Vybraná prevádzková skupina"},  // 110
    {"Výše provize", "Výška provízie"},  // 111
    {"Výše rabatu", "Výška rabatu"},  // 112
    {"Výška tělesa", "Výška telesa"},  // 113
    {"Číslo vytápějící místnosti", "Číslo vykurujúcej miestnosti"},  // 114
    {"Zadání specifikace", "Zadanie špecifikácie"},  // 115
    {"Základ pro provizi", "Základ pre províziu"},  // 116
    {"Základ pro rabat", "Základ pre rabat"},  // 117
    {"Počet oken v místnosti", "Počet okien v miestnosti"},  // 118
    {"Počet smyček v místnosti", "Počet slučiek v miestnosti"},  // 119
    {"Počet těles v místnosti", "Počet telies v miestnosti"},  // 120
    {"Měrný požadovaný tepelný výkon", "Merný požadovaný tepelný výkon"},  // 121
    {"Výpočtová teplota v místnosti", "Výpočtová teplota v miestnosti"},  // 122
    {"Vstupní teplota", "Vstupná teplota"},  // 123
    {"Výstupní teplota", "Výstupná teplota"},  // 124
};

struct PlneniTextu {
  PlneniTextu() { NaplnTexty(EditionLanguage); }
} g_plneniTextu;

}  // namespace

const char* Texty[kPocetTextu];

void NaplnTexty(int edition) {
  for (int i = 0; i < kPocetTextu; ++i) Texty[i] = kPary[i][edition == 0 ? 0 : 1];
}
