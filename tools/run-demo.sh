#!/usr/bin/env bash
# The Varnek demo: builds the programs, makes a simulated device with both packages, starts
# the local account servers, signs a user in the way the UI program's sign-in leaves the
# device, then asks VarnekService for an access token as another application would and
# prints the answer (twice: the first asks the server for a token for that client, the
# second gets the stored one back after one terms check).
#
#   tools/run-demo.sh [--debug] [--keep]
#     --debug   Debug build (default: Release); build tree build/demo-<type>
#     --keep    leave the device and the servers running (prints how to stop them)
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
cmake --build "$build" -j4 --target VarnekService varnek-device varnek-servers varnek-demo-signin

tool="$build/tools/device/varnek-device"
device="$(mktemp -d "${TMPDIR:-/tmp}/varnek-demo-XXXXXX")"
export VARNEK_DEVICE="$device"
cleanup() {
  if [ "$keep" = 0 ]; then
    "$tool" servers stop >/dev/null 2>&1 || true
    rm -rf "$device"
  fi
}
trap cleanup EXIT

step "device $device"
"$tool" create >/dev/null
"$tool" set developer_mode=true sim_present=true mcc=234 >/dev/null
"$tool" install --bin-dir "$build" >/dev/null
"$tool" get developer_mode sim_present mcc

step "local account servers"
login="demo@example.com"
password="Demo-Passw0rd"
"$tool" servers start --seed-user "$login" --seed-password "$password"

step "signed-in state (registry file, platform account, server session)"
"$build/tools/demo/varnek-demo-signin" --device "$device" --login "$login" --password "$password"
"$tool" accounts

# The demo caller: this device tool, installed under its own app id.
caller="d3m0app001.Reader"
"$tool" install-app "$caller" >/dev/null

ask() {
  "$tool" appcontrol --caller "$caller" --timeout 40 q7rm21vx9k.VarnekService \
    http://tizen.org/appcontrol/operation/view \
    client_id=d3m0client client_secret=0123456789abcdef0123456789abcdef \
    additional=user_id,email_id,mcc,server_url
}

step "access token for another application (first request: issued by the server)"
ask
step "the same again (the stored token comes back)"
ask

if [ "$keep" = 1 ]; then
  step "kept: VARNEK_DEVICE=$device; stop with: $tool --device $device servers stop"
fi
