# shellcheck shell=sh
# Sourced by the scripts: what the programs and games are, as the build's facts.sh says (written by
# tools/pado-facts from the game descriptors), and the INI files made from it.

# read_facts <build dir>: sets programs, games, ini_section and the facts that `fact` reads.
read_facts() {
    if [ ! -f "$1/facts.sh" ]; then
        echo "$1/facts.sh is missing: build first" >&2
        return 1
    fi
    . "$1/facts.sh"
}

# fact program <name> ini_file|desktop_file|games
# fact game <key> exe|ini_key|default_folder|demo_folder
fact() { eval "printf '%s\n' \"\${$1_$2_$3}\""; }

# write_demo_ini <file> <program> <demo folder>: the program's INI file, pointing each of its games
# at its folder in the demo folder that pado-makedemo made.
write_demo_ini() {
    echo "[$ini_section]" >"$1"
    for game in $(fact program "$2" games); do
        echo "$(fact game "$game" ini_key)=$3/$(fact game "$game" demo_folder)" >>"$1"
    done
}
