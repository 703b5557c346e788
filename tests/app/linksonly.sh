#!/bin/sh
# Each program holds only its own parts: braxo no IndyCar Racing II and no start window, torvek no
# NASCAR Racing and no start window, pado all three.
# usage: linksonly.sh PADO BRAXO TORVEK
set -eu
fail=0
has() { nm -C "$1" | grep -q "$2"; }
check() { # program, pattern, wanted (yes/no)
    if has "$1" "$2"; then got=yes; else got=no; fi
    if [ "$got" != "$3" ]; then
        echo "$(basename "$1"): '$2' linked: $got, expected $3"
        fail=1
    fi
}
check "$1" "shell::StartWindow::" yes
check "$1" "nascar::game()" yes
check "$1" "indycar::game()" yes
check "$2" "nascar::game()" yes
check "$2" "indycar::" no
check "$2" "shell::StartWindow::" no
check "$3" "indycar::game()" yes
check "$3" "nascar::" no
check "$3" "shell::StartWindow::" no
exit $fail
