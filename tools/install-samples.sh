# Sourced by tools/start.sh after tools/wine-env.sh: does what an installation
# does for a user of the prefix. When no document root is stored yet it sets
# one ("C:\ZELMORA-VELUNA"); then it puts the sample price lists (catalogues and the grille list) into the
# root's "Ceniky" folder and the sample job into its "Zakazky" folder (the
# jobs folder of a first run), never over a file of the same name already there.
# (A first run has no key: the query fails, which the callers' pipefail must not end.)
key='HKCU\Software\ZELMORA-VELUNA_CZ\Path'
root=$("$WINE" reg query "$key" /v DOCUMENTS 2>/dev/null | tr -d '\r' | sed -n 's/^ *DOCUMENTS *REG_SZ *//p') || root=
if [ -z "$root" ]; then
  root='C:\ZELMORA-VELUNA'
  "$WINE" reg add "$key" /v DOCUMENTS /t REG_SZ /d "$root" /f >/dev/null 2>&1
fi
ceniky=$("$WINE" winepath -u "$root\\Ceniky" 2>/dev/null | tr -d '\r')
mkdir -p "$ceniky"
for f in "$build"/dist/Spolecne/Rezududa_p/Telesa/*.P80 "$build"/dist/Spolecne/Rezududa_p/Telesa/*.csv; do
  [ -e "$ceniky/$(basename "$f")" ] || cp "$f" "$ceniky/"
done
zakazky=$("$WINE" winepath -u "$root\\Zakazky" 2>/dev/null | tr -d '\r')
mkdir -p "$zakazky"
[ -e "$zakazky/Ukazka.KVX" ] || cp "$build/dist/Spolecne/Ukazky/Ukazka.KVX" "$zakazky/"
echo "Document root: $root (sample price lists in its Ceniky folder, the sample job in Zakazky)"
