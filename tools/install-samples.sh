# Sourced by tools/start.sh after tools/wine-env.sh: does what an installation
# does for a user of the prefix. The document root goes under the program's
# key and under the company's (named by the install tree's
# "Spolecne\QKT\Register.txt", "ZELMORA" without it), where the job-data files
# of "Údaje o zakázce" and the catalogue library look for it: the root stored
# under either when there is one, else "C:\ZELMORA-VELUNA"; a key that has a
# root keeps it. Then it puts the sample price lists (catalogues and the grille
# list) into the root's "Ceniky" folder and the sample job into its "Zakazky"
# folder (the jobs folder of a first run), never over a file of the same name
# already there.
# (A first run has no key: the query fails, which the callers' pipefail must not end.)
read_root() {
  "$WINE" reg query "HKCU\\Software\\$1\\Path" /v DOCUMENTS 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *DOCUMENTS *REG_SZ *//p' || true
}
company=$(sed -n '2{s/\r$//;p;q}' "$build/dist/Spolecne/QKT/Register.txt" 2>/dev/null || true)
company=${company:-ZELMORA}
root=$(read_root ZELMORA-VELUNA_CZ)
[ -n "$root" ] || root=$(read_root "$company")
[ -n "$root" ] || root='C:\ZELMORA-VELUNA'
for key in ZELMORA-VELUNA_CZ "$company"; do
  [ -n "$(read_root "$key")" ] ||
    "$WINE" reg add "HKCU\\Software\\$key\\Path" /v DOCUMENTS /t REG_SZ /d "$root" /f >/dev/null 2>&1
done
ceniky=$("$WINE" winepath -u "$root\\Ceniky" 2>/dev/null | tr -d '\r')
mkdir -p "$ceniky"
for f in "$build"/dist/Spolecne/Rezududa_p/Telesa/*.P80 "$build"/dist/Spolecne/Rezududa_p/Telesa/*.csv; do
  [ -e "$ceniky/$(basename "$f")" ] || cp "$f" "$ceniky/"
done
zakazky=$("$WINE" winepath -u "$root\\Zakazky" 2>/dev/null | tr -d '\r')
mkdir -p "$zakazky"
[ -e "$zakazky/Ukazka.KVX" ] || cp "$build/dist/Spolecne/Ukazky/Ukazka.KVX" "$zakazky/"
echo "Document root: $root (sample price lists in its Ceniky folder, the sample job in Zakazky; also the root of the company key $company)"
