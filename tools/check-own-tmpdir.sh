#!/usr/bin/env bash
# Runs GoogleTest cases with a temporary folder of their own (TMPDIR) and /tmp read-only, in a
# mount namespace of their own: a test that writes its files under /tmp whatever TMPDIR says
# fails there, as it would on a runner whose /tmp is not the test's to write.
#
#   check-own-tmpdir.sh SCRATCH TEST-PROGRAM GTEST-FILTER [TEST-PROGRAM GTEST-FILTER]...
#
# SCRATCH becomes the cases' TMPDIR (made afresh, removed at the end; it must lie outside /tmp).
# Exits 77 (a skip) where the machine lets this user make no mount namespace.
set -euo pipefail
[ $# -ge 3 ] && [ $(($# % 2)) -eq 1 ] || {
    echo "usage: $0 SCRATCH TEST-PROGRAM GTEST-FILTER [TEST-PROGRAM GTEST-FILTER]..." >&2
    exit 2
}
scratch="$(realpath -m "$1")"
shift
case "$scratch/" in
/tmp/*)
    echo "skipped: the scratch folder $scratch lies under /tmp" >&2
    exit 77
    ;;
esac

# A mount namespace: of its own where the user may make one, else in a user namespace of its
# own (the user's id kept where unshare can keep it).
namespace=()
for candidate in "unshare --mount" "unshare --user --map-current-user --mount" "unshare --user --map-root-user --mount"; do
    if $candidate true 2>/dev/null; then
        read -r -a namespace <<<"$candidate"
        break
    fi
done
if [ ${#namespace[@]} -eq 0 ]; then
    echo "skipped: this machine lets the user make no mount namespace (unshare)" >&2
    exit 77
fi

rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
# Inside: /tmp bound onto itself read-only, then each program with its cases.
"${namespace[@]}" bash -euo pipefail -c '
    mount --bind /tmp /tmp
    mount -o remount,bind,ro /tmp
    if touch /tmp/.own-tmpdir-probe 2>/dev/null; then
        echo "/tmp stayed writable" >&2
        exit 1
    fi
    failed=0
    while [ $# -gt 0 ]; do
        if ! out="$("$1" --gtest_filter="$2" 2>&1)"; then
            printf "%s\n" "$out"
            failed=1
        elif ! grep -Eq "^\[  PASSED  \] [1-9][0-9]* test" <<<"$out"; then
            # A filter that names no case would pass having run nothing.
            echo "no case ran: $2" >&2
            failed=1
        fi
        shift 2
    done
    exit $failed
' check-own-tmpdir "$@"
