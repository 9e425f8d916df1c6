#!/usr/bin/env bash
# Fails when an ELF file under the given folders carries a library search
# path (RPATH or RUNPATH) with an entry that is empty or not absolute. The
# loader reads an empty entry as the current folder and a relative one from
# it, also for a program started with a file capability, so such an entry
# would let a library planted in the user's folder run with that capability.
set -euo pipefail

status=0
while IFS= read -r -d '' file; do
    head -c 4 "$file" | grep -q $'^\x7fELF' || continue
    while IFS= read -r paths; do
        IFS=: read -r -a entries <<<"$paths:"
        for entry in "${entries[@]}"; do
            if [[ $entry != /* ]]; then
                echo "$file: library search path [$paths] has the entry '$entry', which is not an absolute folder" >&2
                status=1
                break
            fi
        done
    done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so*' \) -print0)
exit $status
