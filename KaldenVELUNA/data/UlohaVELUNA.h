// The job: the root object of a job file and the one data object through
// which every page of the job window reaches the job.
#pragma once

#include <afx.h>

#include "DataKALV.h"
#include "PolozkaVELUNA.h"
#include "Root.h"

class CIdStream;

enum { VERZE_ULOHY = 6 };  // versions 1 to 5 are still read
// What every dialog that edits the job's header texts takes of each of them,
// the closing zero included (254 characters); a printout with less room lays
// a text out itself.
enum { VELIKOST_TEXTU_ULOHY = 255 };

class CUlohaVELUNA : public CRoot {
public:
  enum { ClassID = 14911 };
  // The manufacturer sections of the report-section dialog.
  enum {
    sestTelesa,
    sestKonvektory,
    sestMrizky,
    sestDesky,
    sestMrizkySamostatne,
    sestDeskySamostatne,
    sestPrislusenstvi,
    sestSamostatne,          // set by the dialog when any of the three before is on
    sestPocet
  };

  CUlohaVELUNA();
  ~CUlohaVELUNA() override;
  WORD GetClassID() override { return ClassID; }

  // Also the calculation list, when this is the program's job (its lines
  // sum this job's items); so does an exchange with the program's job.
  void Reset();
  // Exchanges the whole contents with another job, the not stored values too.
  void Vymen(CUlohaVELUNA& jina);
  int NastavNazevSouboru(const char* cesta);
  // The file-name part of the path into a buffer that can hold a full path.
  void DejNazevSouboru(char* buffer) const;

  // The commission lines from the calculation list: every line but the totals.
  void ObnovProvize();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);
  static int Load2(CRoot* objekt, CIdStream* stream);
  static int Load3(CRoot* objekt, CIdStream* stream);
  static int Load4(CRoot* objekt, CIdStream* stream);
  static int Load5(CRoot* objekt, CIdStream* stream);
  static int Load6(CRoot* objekt, CIdStream* stream);
  // The header of any version: mark, flags, description, note, designer and
  // customer, nothing more.
  static int LoadID(CRoot* objekt, CIdStream* stream);

  int m_Priznaky;              // kept as read, never interpreted
  CString m_Cesta;             // not stored
  CString m_Popis;
  CString m_Poznamka;
  CString m_Projektant;
  CString m_Odberatel;
  CString m_Stavba;
  CString m_Misto;
  // Price-list file names, relative to the user's price-list folder.
  CString m_CenikRadiatoru;
  CString m_CenikKonvektoru;
  CString m_CenikMrizek;
  CString m_CenikCtvrty;
  int m_Zmeneno;               // not stored
  int m_Sestava[sestPocet];    // not stored
  CDataKALV m_Data;
  TIdPtrArray<CPolozkaVELUNA> m_Radiatory;
  TIdPtrArray<CPolozkaVELUNA> m_Konvektory;
  TIdPtrArray<CPrislusenstvi> m_Prislusenstvi;
  TIdPtrArray<CMrizka> m_MrizkySamostatne;
  TIdPtrArray<CMrizka> m_DeskySamostatne;
  TIdPtrArray<CProvize> m_Provize;

private:
  static int LoadVerze(CUlohaVELUNA* uloha, CIdStream* stream, int verze);
  void OrizniNazvyCeniku();
  void Vynuluj();
};

// The program's one job; its dimensioning data are the job's data for the
// output calculation.
extern CUlohaVELUNA Uloha;

// The mark that opens every job record of this program's files.
extern const char* const ZNACKA_ULOHY;
