"""Writes a delay-load import library with the functions of a system import library.

Usage: delaylib.py NM DLLTOOL IMPORT_LIB DLL_NAME OUTPUT
Every function the import library names (its __imp_ symbols, with their @n
suffixes on 32-bit x86) goes into a .def beside OUTPUT; dlltool then makes
the delay-load library. A function list taken from the import library itself
never misses one the program calls.
"""
import os
import subprocess
import sys

nm, dlltool, import_lib, dll_name, output = sys.argv[1:6]
symbols = subprocess.run([nm, "-g", import_lib], check=True, capture_output=True, text=True).stdout
names = set()
for line in symbols.splitlines():
    parts = line.split()
    if len(parts) == 3 and parts[1] == "I" and parts[2].startswith("__imp_"):
        names.add(parts[2][len("__imp_"):])
if not names:
    sys.exit(f"delaylib: no functions in {import_lib}")
# 32-bit x86 symbols carry a leading underscore that the .def leaves out.
i386 = all(name.startswith("_") or "@" in name for name in names) and any("@" in name for name in names)
if i386:
    names = {name[1:] if name.startswith("_") else name for name in names}
definition = os.path.splitext(output)[0] + ".def"
with open(definition, "w") as out:
    out.write(f"LIBRARY \"{dll_name}\"\nEXPORTS\n")
    for name in sorted(names):
        out.write(f"  {name}\n")
command = [dlltool, "--input-def", definition, "--output-delaylib", output, "--dllname", dll_name]
if i386:
    # Imported by the plain name; the program's references keep the suffix.
    command.append("--kill-at")
subprocess.run(command, check=True)
