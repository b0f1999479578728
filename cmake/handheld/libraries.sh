# cmake/handheld/libraries.sh -- which shared libraries the handheld zip carries, and which it expects
# Sourced by make_zip.sh and by the zip's test.

# The handheld's own: the C library's parts and SDL 1.2 (whose own needs are the
# handheld's business, so they are not followed).
C_LIBRARY="ld-linux.so.3 libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1
libresolv.so.2 libutil.so.1 libanl.so.1"
HANDHELD_PROVIDES="$C_LIBRARY libSDL-1.2.so.0"

# The libraries an ARM ELF file names as needed, one a line.
elf_needed() {
    arm-linux-gnueabi-readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

# The folders an ARM ELF file adds to the loader's search (RUNPATH or RPATH), one a line.
elf_runpath() {
    arm-linux-gnueabi-readelf -d "$1" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]/\1/p' | tr ':' '\n'
}

# The path of library $1 in sysroot $2, as the dynamic loader would find it; $3
# is the file that needs it.
library_path() {
    local dir
    for dir in $(elf_runpath "$3") lib/arm-linux-gnueabi usr/lib/arm-linux-gnueabi lib usr/lib; do
        if [ -e "$2/$dir/$1" ]; then
            echo "$2/$dir/$1"
            return 0
        fi
    done
    echo "no $1 in $2" >&2
    return 1
}

# Every library that program $1 loads, through its needs and theirs, taken from
# sysroot $2, less those named in $3 (default: the handheld's own) and what
# they need: one path a line, named by its soname.
libraries_to_bundle() {
    local program=$1 sysroot=$2 provided=${3:-$HANDHELD_PROVIDES}
    local -A seen=()
    # Pairs of a library and the file that needs it.
    local queue=()
    local lib
    for lib in $(elf_needed "$program"); do queue+=("$lib" "$program"); done
    while [ ${#queue[@]} -gt 0 ]; do
        lib=${queue[0]}
        local by=${queue[1]}
        queue=("${queue[@]:2}")
        [ -n "${seen[$lib]:-}" ] && continue
        seen[$lib]=1
        case " $(echo $provided) " in *" $lib "*) continue ;; esac
        local path
        path=$(library_path "$lib" "$sysroot" "$by") || return 1
        echo "$path"
        local need
        for need in $(elf_needed "$path"); do queue+=("$need" "$path"); done
    done
}
