// The dimensioning half of a job: job-wide switches, carried design values,
// report-section switches, the bill of radiator bodies and the operating
// groups with their rooms and radiators.
#pragma once

#include <afx.h>

#include "CM_Tools.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "Prenosy.h"
#include "ProvozniSkupina.h"
#include "Root.h"
#include "Teleso.h"
#include "porovnat_CTS.h"

// The room that the rooms page and the radiator-design page treat as current;
// cleared with the job so that it never points into a discarded job.
extern CMistnost* g_AktualniMistnost;

class CDataV9;
class CRejstrikMistnosti;
class CXKZnacka;
class CZdrojeVytapeni;

// The carried design values (structPrenosy) are kept, stored, never computed.
class CDataKALV : public CRoot, public structPrenosy {
public:
  enum { ClassID = 15700 };

  // Report-section switches in declaration order, named by the label and the
  // control of the report-section dialog that edits them.
  enum {
    sestSeznamTeles1169,
    sestObchodniZnacka1171,
    sestModel1172,
    sestCena1177,
    sestPotvrzeno1,          // set to 1 by the dialog's OK
    sestKusovnik1168,
    sestNovaStranka1180,
    sestModel1179,
    sestCena1176,
    sestZakazkaCelkem1170,
    sestNovaStranka1181,
    sestModel1178,
    sestCena1175,
    sestSeznamMistnosti1173,
    sestNovaStranka1182,
    sestModel1174,
    sestBezOvladace,         // stored; nothing edits or reads it
    sestPotvrzeno2,          // set to 1 by the dialog's OK
    sestPotvrzeno3,          // set to 1 by the dialog's OK
    sestUzivCisloMistnosti1185,
    sestPocet
  };
  struct structSestava {
    int Ovladac;  // control id, 0 for none
    int Reset;
    bool Ukladany;
  };
  static const structSestava Sestava[sestPocet];

  CDataKALV();
  ~CDataKALV() override;
  WORD GetClassID() override { return ClassID; }

  void Reset();
  // Exchanges the whole contents with another job's data; pointers between
  // their objects stay valid.
  void Vymen(CDataKALV& jina);

  // Resets, then takes over an older file's job-wide values and converted
  // groups, builds the bill from its radiators and links.
  CDataKALV& operator=(CDataV9& zdroj);
  // Bill entries from the older file's radiators of the manufacturer; marks
  // their catalogue letter in the older radiators.
  void GetKUzV9(CDataV9& zdroj);

  // Object stream: factory, Store and the Load of the stored version.
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  // Restores what the stored data holds no pointers for: groups of rooms,
  // rooms and numbers of radiators, bill entries; then the heating links.
  void Link();
  // Rebuilds the bill from the two price-list copies (either may be null or
  // empty), sets the radiators' catalogue items, then links as above.
  void Link(CXKZnacka* radiatory, CXKZnacka* konvektory);

  // True when no room of any group has exactly this number.
  bool JeVolneCisloMistnosti(const char* cislo);
  // With a null group any group of this number blocks it; with a group given
  // only another group of its index letter does.
  bool JeVolneCisloSkupiny(CProvozniSkupina* skupina, int cislo);
  // The first room, in group order, of the group with this number and letter
  // whose number equals the text ignoring case.
  CMistnost* NajdiMistnost(const char* cislo, int cisloSkupiny, char indexSkupiny);

  // Sums over the radiators of the selected groups of their bill entries.
  double SumaCena();
  double SumaHmotnost();
  double SumaPlocha();
  double SumaObjem();   // m³

  // Piece counts of the bill: every radiator of the job, or of one group
  // (every group when null).
  void PrepocitejKusy();
  void PrepocitejKusySkupiny(CProvozniSkupina* skupina);

  // Heat balance: required outputs of the radiators, heat passed between
  // rooms, and the repair of the heating links with the reverse links.
  void Update_QTp();
  void Update_Qdjm();
  void Update_vazby();
  // After a change of the room (its loss, number, links, radiators ...):
  // the heat passed between rooms anew, then the radiators' QTp of the room
  // and of every room whose share amount changed with it. The radiators of
  // the other rooms keep theirs.
  void PrepocitejPoZmeneMistnosti(CMistnost& mistnost);
  // A link names its room by number and group: after a room's number or a
  // group's number changed, the links that named it name it anew, so that
  // none is lost (linking drops a link whose room it cannot find).
  void PrecislujVazbyMistnosti(const char* stareCislo, const CMistnost& mistnost);
  void PrecislujVazbySkupiny(int stareCislo, const CProvozniSkupina& skupina);
  void ObnovVytapene(TIndirectArray<CMistnost>& mistnosti, CMistnost* mistnost);
  void ObnovVytapeneZUlohy(CMistnost* mistnost);


  int m_Vypocet;          // bit 0: output calculation switched off job-wide
  int m_VazbaNaVykres;    // refuse removals while radiators are placed on a drawing
  double m_PrenosD1, m_PrenosD2, m_PrenosD3;
  int m_Zmeneno;          // modified flag; not stored
  int m_Sestava[sestPocet];
  CKUZak m_KUZak;         // rebuilt while the job is open; never stored
  TIdPtrArray<CProvozniSkupina> m_Skupiny;  // in order of creation or reading, owning

  // The one walk over the dimensioning data, in order: every room of every
  // group, f(skupina, mistnost); every radiator of every room,
  // f(skupina, mistnost, teleso).
  template <class F>
  void ProMistnosti(F f) {
    for (int s = 0; s < m_Skupiny.Count; s++) {
      CProvozniSkupina& skupina = *m_Skupiny.Array[s];
      for (int m = 0; m < skupina.m_Mistnosti.Count; m++) f(skupina, *skupina.m_Mistnosti.Array[m]);
    }
  }
  template <class F>
  void ProTelesa(F f) {
    ProMistnosti([&f](CProvozniSkupina& skupina, CMistnost& mistnost) {
      for (int t = 0; t < mistnost.m_Telesa.Count; t++) f(skupina, mistnost, *mistnost.m_Telesa.Array[t]);
    });
  }

private:
  double SumaZKusovniku(double CKUTelesa::*hodnota);
  void OpravVazby(const CRejstrikMistnosti& rejstrik, CProvozniSkupina* skupina, CMistnost* mistnost);
  void PrevedStaryText(const CRejstrikMistnosti& rejstrik, CProvozniSkupina* skupina,
                       CMistnost* mistnost);
  void ObnovVytapene(const CZdrojeVytapeni& zdroje, CMistnost* mistnost);
};

// The dimensioning data of the program's one job, registered by the job root.
// Radiator output reads its calculation switch and the "Dodává do" column
// its rooms; with none registered the switch counts as clear.
CDataKALV* DejDataUlohy();
void NastavDataUlohy(CDataKALV* data);

// Clears g_AktualniMistnost when it is none of the job's rooms (a deletion or
// an import took it): compared by address only, a gone room is never read.
void ForgetGoneCurrentRoom(CDataKALV& data);
