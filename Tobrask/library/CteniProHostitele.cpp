/*
 * Opens a catalogue file, checks its header, reads it into a brand and copies that brand into
 * exchange records that a host can own. NactiSouborProHostitele sets the global format digit
 * first, then calls CtiKatalog and goes on to PrevedZnacku only when the read succeeded. The copy
 * descends one level per function, from brand to models, rows and radiators, and fills each child
 * record before adding it to its parent's array. Nothing in the records points back into the
 * brand's objects, so the brand can be a local that ends with the call.
 */
#include "CteniProHostitele.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "CallStack.h"
#include "KatalogSoubor.h"
#include "XZaznamy.h"
#include "Znacka.h"
#include "idstream.h"
#include "trace.h"

namespace tobrask {

namespace {

// A fixed field's text, never read past the field.
template <int N> CString Text(const char (&field)[N]) {
  // A field of 4 holding "AB" and a zero gives 2 characters; one filled with "ABCD" and no zero
  // gives all 4.
  const void* end = memchr(field, 0, N);
  return CString(field, end ? static_cast<int>(static_cast<const char*>(end) - field) : N);
}

void PrevedTeleso(const CTeleso& source, int typeNumber, CXTeleso& out) {
  out.m_KodPrutoku = source.FlowKind;
  out.m_CisloModelu = source.ModelID;
  out.m_IdRady = source.RowID;
  out.m_CisloTelesa = source.Number;
  out.m_IdTelesa = source.RadiatorID;
  out.m_CisloVyrobku = Text(source.ProductNumber);
  out.m_TOS = Text(source.TOS);
  out.m_Ventil = Text(source.Valve);
  out.m_Datum = Text(source.Date);
  out.m_Mena = Text(source.Currency);
  out.m_PocetClanku = source.Sections;
  out.m_QTn = source.QTn;
  out.m_Rezerva = source.Reserved;
  out.m_LT = source.LT;
  out.m_V = source.V;
  out.m_SL = source.SL;
  out.m_M = source.M;
  out.m_n = source.n;
  out.m_FiN = source.PhiN;
  out.m_Cena = source.Price;
  out.m_SoucinitelPrutoku = source.FlowFactor;
  out.m_NSP = source.NSP;
  out.m_PV = source.PV;
  out.m_Priznaky = source.Flags;
  out.m_TypSoucinitele = source.CoefType;
  out.m_SoucinitelZtraty = source.PressureLossCoef;
  out.m_QTnc = source.QTnc;
  // The number belongs to the row and is the same for each of its radiators, so the caller passes
  // it down.
  out.m_KodTypu = typeNumber;
  out.m_nc = source.nc;
  out.m_Soubor = source.SourceFile;
  out.m_Priplatek = source.PriceAddition;
}

void PrevedRadu(const CRada& source, CXRada& out) {
  out.m_CisloModelu = source.ModelID;
  out.m_IdRady = source.RowID;
  out.m_Nazev = Text(source.Name);
  out.m_KatalogoveCislo = Text(source.CatalogueNumber);
  out.m_Datum = Text(source.Date);
  out.m_Pramen = Text(source.Source);
  out.m_Ventil = Text(source.Valve);
  out.m_KonecVyroby = Text(source.EndOfProduction);
  out.m_ZacatekVyroby = Text(source.StartOfProduction);
  out.m_DlouhyText = Text(source.LongText);
  // -1 stands for no code and must not reach the table lookup as an index.
  out.m_Kod = source.RowCode == -1 ? "" : KodTabulky(KodyRad, source.RowCode);
  out.m_Poznamka = source.Note;
  out.m_H = source.H;
  out.m_B = source.B;
  out.m_b = source.b;
  out.m_h = source.h;
  out.m_hp = source.hp;
  out.m_n = source.n;
  out.m_tw1n = source.tw1n;
  out.m_tw2n = source.tw2n;
  out.m_tDn = source.tDn;
  for (int i = 0; i < 5; ++i) {
    out.m_AT[i] = source.AT[i];
    out.m_ZT[i] = source.ZT[i];
  }
  out.m_IndexKodu = source.RowCode;
  // Needs m_Kod from above: "22" gives 22, while "KO" and the empty text of a row without a code
  // give 0. The radiators below receive this number, so it must be set before their loop.
  out.m_KodTypu = atoi(out.m_Kod);
  out.m_Norma = source.Norm;
  out.m_Mereno = source.Measured;
  out.m_Poradi = source.OrderNumber;
  out.m_GeomRozmer = source.GeomDimension;
  out.m_Clankove = source.Sectional;
  out.m_LGA = source.LGA;
  out.m_Ukonceno = source.ProductionEnded;
  out.m_Zmeneno = source.Changed;
  out.m_Zvyrazneno = source.Highlighted;
  out.m_Oblibena = source.Favourite;
  out.m_nc = source.nc;
  out.m_tw1c = source.tw1c;
  out.m_tw2c = source.tw2c;
  out.m_tDc = source.tDc;
  for (int i = 0; i < source.Radiators.Count; ++i) {
    CXTeleso* radiator = new CXTeleso;
    if (!radiator) continue;
    PrevedTeleso(*source.Radiators.Array[i], out.m_KodTypu, *radiator);
    out.m_Telesa.Add(radiator);
  }
}

void PrevedModel(const CModel& source, CXModel& out) {
  out.m_CisloModelu = source.ModelID;
  out.m_Oznaceni = Text(source.BrandLabel);
  out.m_Nazev = Text(source.Name);
  out.m_KatalogoveCislo = Text(source.CatalogueNumber);
  out.m_Datum = Text(source.Date);
  out.m_Poznamka = source.Note;
  out.m_Poradi = source.OrderNumber;
  out.m_Zaruka = source.Warranty;
  // The sizes are those of the target arrays, so the source arrays must have at least 5 and 3
  // elements of the same type.
  memcpy(out.m_Zatrideni, source.Classification, sizeof(out.m_Zatrideni));
  memcpy(out.m_Pripojeni, source.Connection, sizeof(out.m_Pripojeni));
  out.m_ZkusebniPretlak = source.TestOverpressure;
  out.m_PracovniPretlak = source.WorkingOverpressure;
  out.m_PracovniTeplota = source.WorkingTemperature;
  out.m_ElVlozka = source.ElectricInsert;
  out.m_MontazniSada = source.MountingSet;
  out.m_Chlazeni = source.Cooling;
  out.m_Zmeneno = source.Changed;
  out.m_Zvyrazneno = source.Highlighted;
  for (int i = 0; i < source.Rows.Count; ++i) {
    CXRada* row = new CXRada;
    if (!row) continue;
    PrevedRadu(*source.Rows.Array[i], *row);
    out.m_Rady.Add(row);
  }
}

}  // namespace

// The stage is set before each step is judged, so after a failure it names the step that failed.
// FAZE_CTENI stands after a good read as well as after a failed one; only the return value tells
// them apart.
int CtiKatalog(const char* path, CZnacka& brand, CWaitCursor& cursor, int* stage,
               const structOtevreniKatalogu& how) {
  CALL_STACK_MESSAGE("CtiKatalog(%s, )", path);
  int unused;
  // A caller that does not ask for the stage gets a local in its place, so the steps below can
  // write it without a test.
  if (!stage) stage = &unused;
  *stage = FAZE_NEOTEVREN;
  CIdStream stream;
  if (!stream.Open(path, "rb", FALSE)) {
    CString text;
    text.Format(how.Neotevren, path, (const char*)stream.GetFailureText(path));
    TRACE_E(text);
    return 0;
  }
  *stage = FAZE_HLAVICKA_NECITELNA;
  // 20 stays 20, while 80 would be cut to 50.
  const size_t wanted = how.Bajtu < 50 ? how.Bajtu : 50;
  // The path is handed over only when a refusal is to be explained; null asks for a silent check.
  const int header = OverHlavickuKatalogu(stream, wanted, how.ZpravaHlavicky ? path : nullptr);
  if (header == HLAVICKA_NECITELNA) {
    // The wait cursor ends before the box opens, so that the user does not answer it under an
    // hourglass.
    cursor.EndWait();
    CString text;
    text.Format("Chyba při ověřování souboru %s", path);
    AfxMessageBox(text, MB_OK);
    stream.Close2();
    return 0;
  }
  *stage = FAZE_ODMITNUT;
  if (header == HLAVICKA_ODMITNUTA) {
    cursor.EndWait();
    stream.Close2();
    return 0;
  }
  *stage = FAZE_CTENI;
  const BOOL registered = how.JenHlavicka ? RegisterCatalogueInfoClasses(stream) : RegisterCatalogueClasses(stream);
  // The stream must know the classes before it can build their objects. When registration fails,
  // Get is not called and the result is 0; the stream is closed either way.
  const int read = registered && stream.Get(&brand);
  stream.Close2();
  return read;
}

void PrevedZnacku(const CZnacka& brand, const char* path, CXZnacka& out) {
  CALL_STACK_MESSAGE("PrevedZnacku(, %s, )", path);
  out.m_Id = brand.ID;
  out.m_CisloZnacky = brand.BrandNumber;
  out.m_NazevPole = Text(brand.NameField);
  out.m_Verze = Text(brand.VersionText);
  out.m_Nazev = Text(brand.BrandName);
  out.m_Soubor = path;
  out.m_Texty[0] = brand.TransferText;
  out.m_Texty[1] = brand.DocumentationText;
  out.m_Texty[2] = brand.Note;
  out.m_Kompletni = brand.Complete;
  out.m_Oblibene = brand.Favourites;
  out.m_Nuly[0] = out.m_Nuly[1] = 0;
  // Records from an earlier call are dropped first, so a receiving object used twice holds only
  // the last brand's models.
  out.m_Modely.DeleteAll();
  for (int i = 0; i < brand.Models.Count; ++i) {
    CXModel* model = new CXModel;
    if (!model) continue;
    PrevedModel(*brand.Models.Array[i], *model);
    out.m_Modely.Add(model);
  }
}

int NactiSouborProHostitele(unsigned flags, CXZnacka* out, const char* path) {
  CALL_STACK_MESSAGE("NactiSoubor(%u, , %s)", flags, path ? path : "");
  if (!out || !path) return 0;
  CZnacka brand;
  // Only bit 0 counts: flags 1 and 3 give 1, flags 2 gives 0. The digit is global and must be set
  // before the read; it stays set after the call.
  g_FormatKatalogu = flags & 1;
  CWaitCursor cursor;
  if (!CtiKatalog(path, brand, cursor)) return 0;
  PrevedZnacku(brand, path, *out);
  return 1;
}

}  // namespace tobrask
