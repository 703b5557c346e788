# shellcheck shell=sh
# Sourced by check-install and check-package: checks that print themselves, and the programs
# started from their desktop entries. Needs lib/facts.sh read, and $work, a scratch folder.

seconds=3 # a program still running after this long has started
nobody=65534
failures=0

# make_work <script>: sets work, a scratch folder that the ordinary user the programs run as can
# reach.
make_work() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/pado-$1.XXXXXX")
    chmod 755 "$work"
}

pass() { echo "  ok    $*"; }
fail() {
    echo "  FAIL  $*"
    failures=$((failures + 1))
}
skip() { echo "  skip  $*"; }
# check <what> <command...>: the command's output is shown only when it fails; checked says
# whether it passed (yes or no).
check() {
    what=$1
    shift
    if "$@" >"$work/log" 2>&1; then
        checked=yes
        pass "$what"
    else
        checked=no
        fail "$what"
        sed 's/^/        /' "$work/log"
    fi
}
# finish <script>: says how the checks went and exits with it.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$1: $failures checks failed"
        exit 1
    fi
    echo "$1: all checks passed"
}

# A value the build's package is configured with: cpack_value <build dir> CPACK_PACKAGE_NAME
cpack_value() { sed -n "s/^set($2 \"\(.*\)\")\$/\1/p" "$1/CPackConfig.cmake"; }
# build_deb <build dir>: builds its Debian package in $work/package and sets deb, or ends the
# checks when it cannot.
build_deb() {
    check "cpack -G DEB" cpack -G DEB --config "$1/CPackConfig.cmake" -B "$work/package"
    [ "$checked" = yes ] || finish "${0##*/}"
    deb=$(ls "$work"/package/*.deb)
    echo "        $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
}
# deb_files <listing> <paths>: writes the files of $deb as "owner path" lines into one file and
# their paths alone, sorted, into the other.
deb_files() {
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $2, $6 }' >"$1"
    sed 's/^[^ ]* \.//' "$1" | sort >"$2"
}

# The value of `key` in a desktop entry.
desktop_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }
# The command of a desktop entry, without field codes such as %f.
desktop_exec() { desktop_value "$1" Exec | sed 's/ *%[A-Za-z]//g'; }
files_of_tree() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./|/|' | sort); }
absent() { [ ! -e "$1" ] || { echo "$1 exists" && return 1; }; }

# holds_defaults <ini> <program>: the section with the default folder of each of its games.
holds_defaults() {
    [ -f "$1" ] || { echo "$1 is missing" && return 1; }
    grep -qxF "[$ini_section]" "$1" || { echo "$1 has no [$ini_section] section" && return 1; }
    for game in $(fact program "$2" games); do
        line="$(fact game "$game" ini_key)=$(fact game "$game" default_folder)"
        grep -qxF "$line" "$1" || { echo "$1 lacks $line:" && cat "$1" && return 1; }
    done
}

# start_all <applications folder> <bin folder> <home> [runner...]: starts every program at once
# from its desktop entry's command with that bin folder first on PATH and HOME set, in a clean
# environment and the offscreen platform, and records how each ended in $work/ended.<program>.
start_all() {
    applications=$1 bin=$2 home=$3
    shift 3
    mkdir -p "$home/.run"
    chmod 700 "$home/.run"
    [ $# -gt 0 ] && chown -R "$nobody:$nobody" "$home"
    for p in $programs; do
        command=$(desktop_exec "$applications/$(fact program "$p" desktop_file).desktop")
        # shellcheck disable=SC2086 # the command is split into its words, as a launcher does
        "$@" env -i HOME="$home" PATH="$bin:/usr/bin:/bin" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
            XDG_RUNTIME_DIR="$home/.run" timeout -k 2 "$seconds" $command >"$work/out.$p" 2>&1 &
        echo $! >"$work/pid.$p"
    done
    for p in $programs; do
        status=0
        wait "$(cat "$work/pid.$p")" || status=$?
        echo "$status" >"$work/ended.$p"
    done
}
# started <program>: it was still running when stopped, after $seconds.
started() {
    status=$(cat "$work/ended.$1")
    [ "$status" -eq 124 ] && return 0
    if [ "$status" -gt 128 ]; then
        echo "$1 died of signal $((status - 128)) within ${seconds}s"
    else
        echo "$1 ended with status $status within ${seconds}s"
    fi
    cat "$work/out.$1"
    return 1
}

# make_demo <build dir>: the demo game folders in $work/demo, readable by everyone; sets demo, which
# stays empty when they cannot be made.
make_demo() {
    demo=$work/demo
    if "$1/tools/pado-makedemo" "$demo" >"$work/log" 2>&1; then
        chmod -R a+rX "$demo"
    else
        fail "the demo game folders could not be made with $1/tools/pado-makedemo"
        sed 's/^/        /' "$work/log"
        demo=""
    fi
}

# config_runs <applications folder> <bin folder> [runner...]: with a bin folder they cannot write,
# each program creates its INI file in ~/.config/pado with the default folders; each started on
# INI files there that point at the demo game folders leaves them as they were. Neither writes an
# INI file beside the program.
config_runs() {
    applications=$1 bin=$2
    shift 2
    home=$work/home-created
    mkdir -p "$home"
    start_all "$applications" "$bin" "$home" "$@"
    for p in $programs; do
        ini=$(fact program "$p" ini_file)
        check "$p started" started "$p"
        check "$p created ~/.config/pado/$ini with the default folders" \
            holds_defaults "$home/.config/pado/$ini" "$p"
        check "$p wrote no $ini beside itself" absent "$bin/$ini"
    done
    [ -n "$demo" ] || return 0
    home=$work/home-found
    mkdir -p "$home/.config/pado"
    for p in $programs; do
        ini=$(fact program "$p" ini_file)
        write_demo_ini "$home/.config/pado/$ini" "$p" "$demo"
        cp "$home/.config/pado/$ini" "$work/ini.$p"
    done
    start_all "$applications" "$bin" "$home" "$@"
    for p in $programs; do
        ini=$(fact program "$p" ini_file)
        check "$p started on the demo game folders of ~/.config/pado/$ini" started "$p"
        check "$p left ~/.config/pado/$ini as it was" cmp "$work/ini.$p" "$home/.config/pado/$ini"
        check "$p wrote no $ini beside itself" absent "$bin/$ini"
    done
}
