#!/usr/bin/env bash
# The Varnek demo: the main road through the real programs. Builds them, makes a simulated
# device with both packages, starts the local account servers with a seeded account; another
# application asks Varnek to sign the user in, the user signs in on the sign-in screen (driven
# through the device tool: e-mail address, password, Sign in, and any terms or verification
# screen the account calls for), the caller receives its result, and another application then
# asks VarnekService for its access token and gets it. Every step is printed and every screen
# passed is saved as a snapshot (tools/signin-road.sh holds the road itself).
#
#   tools/run-demo.sh [--debug] [--keep]
#     --debug   Debug build (default: Release); build tree build/demo-<type>
#     --keep    leave the device and the servers running (prints how to stop them)
# Snapshots: build/demo-<type>/snapshots/.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
type=Release
keep=0
for a in "$@"; do
  case "$a" in
    --debug) type=Debug ;;
    --keep) keep=1 ;;
    *) echo "usage: tools/run-demo.sh [--debug] [--keep]" >&2; exit 2 ;;
  esac
done
build="$repo/build/demo-$(echo "$type" | tr 'A-Z' 'a-z')"

step() { printf '\n== %s\n' "$*"; }

step "dependencies"
"$repo/tools/setup-deps.sh"

step "build ($type, $build)"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DVARNEK_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target Varnek VarnekService varnek-device varnek-servers

tool="$build/tools/device/varnek-device"
device="$(mktemp -d "${TMPDIR:-/tmp}/varnek-demo-XXXXXX")"
snapshots="$build/snapshots"
rm -rf "$snapshots"
cleanup() {
  if [ "$keep" = 0 ]; then
    "$tool" --device "$device" servers stop >/dev/null 2>&1 || true
    rm -rf "$device"
  fi
}
trap cleanup EXIT

"$repo/tools/signin-road.sh" "$build" "$device" "$snapshots"

step "snapshots of the screens passed: $snapshots"
ls "$snapshots"
if [ "$keep" = 1 ]; then
  step "kept: VARNEK_DEVICE=$device; stop with: $tool --device $device servers stop"
fi
