"""Compiles the install tree's help files from one short page per topic:
VELUNA.chm (the main program) and Rezududa.CHM (the catalogue library's
dimensioning dialogs); both carry the correction-factor dialogs' topics.
Zakazka.chm and Zpracovatel.chm serve the print data dialog's pages,
Kalden2.chm the library's list of chosen radiators and QIR.chm the print
preview. Every topic that a window of the programs asks for has its page.
Usage: make_help.py <chmcmd> <work folder> <Help folder>.
The pages are written in Windows-1250, as the programs' texts are.
"""
import os
import shutil
import subprocess
import sys

# The correction-factor dialogs: the program and the library each carry them.
FACTOR_TOPICS = [
    ("OpravSoucPripojeni.html", "Opravný součinitel připojení", "Volba součinitele phi x podle připojení tělesa."),
    ("OpravSoucUmisteni.html", "Opravný součinitel umístění", "Volba součinitele phi p podle umístění tělesa v místnosti."),
    ("OpravSoucZakryt.html", "Opravný součinitel zakrytí", "Volba součinitele phi 0 podle zakrytí tělesa."),
]

PROGRAM = [
    ("VELUNA.html", "Rozpočtování těles - VELUNA", "Program navrhuje otopná tělesa VELUNA pro místnosti budovy a sestavuje jejich rozpočet."),
    ("Veluna.htm", "Zakázka a radiátory", "Údaje o zakázce, ceníky a položky radiátorů a konvektorů."),
    ("20ProvozniSkupiny.html", "Provozní skupiny", "Provozní skupiny s výpočtovými teplotami a opravnými součiniteli."),
    ("30mistnosti.html", "Místnosti", "Místnosti vybraných provozních skupin s tepelnými ztrátami a výkony."),
    ("31vytapejiciMistnosti.html", "Vytápějící místnosti", "Místnosti, které vytápějí danou místnost, a jejich podíly výkonu."),
    ("40Navrh1.html", "Návrh těles", "Návrh těles místností podle katalogu výrobce."),
    ("Mistnost.html", "Místnost", "Údaje jedné místnosti."),
    ("Moznosti.html", "Možnosti", "Složky, barvy a interval automatického ukládání."),
    ("Nahled.html", "Náhled", "Náhled tiskového dokumentu."),
    ("ExportXLS.html", "Export do sešitu", "Export aktivního listu mřížky do sešitu Excel."),
] + FACTOR_TOPICS

LIBRARY = [
    ("TelesaRS.html", "Dimenzování těles", "Výběr tělesa z katalogu výrobce pro požadovaný výkon."),
    ("TelesaModelyRS.html", "Modely těles", "Modely tělesa v katalogu výrobce."),
    ("TelesaRadyRS.html", "Řady těles", "Řady tělesa v katalogu výrobce."),
    ("TelesaModul.html", "Katalog těles", "Katalog otopných těles výrobce."),
    ("TelesaEditace.html", "Úprava katalogu", "Úprava položek katalogu těles."),
    ("TelesaVyber.html", "Výběr tělesa", "Výběr tělesa podle délky, výšky a výkonu."),
    ("ExportXLS.html", "Export do sešitu", "Export aktivního listu mřížky katalogu do sešitu Excel."),
] + FACTOR_TOPICS

# Help files of one topic each: the print data dialog's two pages, the
# library's list of chosen radiators, the print preview.
SINGLE = [
    ("Zakazka", "Zakázka a hlavička", [("Zakazka.html", "Zakázka a hlavička",
                                         "Údaje o zakázce, které se tisknou v hlavičce a v titulním bloku.")]),
    ("Zpracovatel", "Zpracovatel a patička", [("Zpracovatel.html", "Zpracovatel a patička",
                                                "Údaje o zpracovateli a jejich místo v patičce tiskových stran.")]),
    ("Kalden2", "Vybraná tělesa", [("VybranaTelesa.html", "Vybraná tělesa",
                                      "Tělesa vybraná v katalogu pro místnost; Enter nebo dvojklik těleso v místnosti potvrdí.")]),
    ("QIR", "Náhled", [("Nahled.html", "Náhled",
                        "Náhled tiskového dokumentu: listování stranami, zvětšení, tisk, uložení do PDF, RTF nebo textu a odeslání e-mailem.")]),
]


def page(title, text):
    return ("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
            "<title>%s</title></head><body><h1>%s</h1><p>%s</p></body></html>\n" % (title, title, text))


def build(chmcmd, work, name, title, topics, target):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for topic, heading, text in topics:
        with open(os.path.join(folder, topic), "w", encoding="cp1250") as f:
            f.write(page(heading, text).encode("cp1250", "xmlcharrefreplace").decode("cp1250"))
    project = os.path.join(folder, name + ".hhp")
    with open(project, "w", encoding="cp1250") as f:
        f.write("[OPTIONS]\nCompiled file=%s.chm\nDefault topic=%s\nTitle=%s\nLanguage=0x405\n\n[FILES]\n"
                % (name, topics[0][0], title))
        for topic, _, _ in topics:
            f.write(topic + "\n")
    subprocess.run([chmcmd, name + ".hhp"], cwd=folder, check=True, stdout=subprocess.DEVNULL)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(os.path.join(folder, name + ".chm"), target)


def main(chmcmd, work, help_folder):
    build(chmcmd, work, "VELUNA", "Rozpočtování těles - VELUNA", PROGRAM, os.path.join(help_folder, "VELUNA.chm"))
    build(chmcmd, work, "Rezududa", "Katalog těles", LIBRARY, os.path.join(help_folder, "Rezududa.CHM"))
    for name, title, topics in SINGLE:
        build(chmcmd, work, name, title, topics, os.path.join(help_folder, name + ".chm"))


if __name__ == "__main__":
    main(*sys.argv[1:4])
