#!/usr/bin/env bash
# Prints the target to build and test: i686 (the delivered 32-bit programs)
# when this machine can run Wine's 32-bit loader, else x86_64. Some virtual
# machines' kernels cannot execute 32-bit Linux programs at all, and Wine 8
# needs one to start a 32-bit Windows program.
if [ -n "${ZELMORA_ARCH:-}" ]; then echo "$ZELMORA_ARCH"; exit 0; fi
if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo i686; else echo x86_64; fi
