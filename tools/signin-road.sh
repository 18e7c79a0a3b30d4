#!/usr/bin/env bash
# The main road through the real programs, driven as a person and other applications would:
#   1. a fresh simulated device with both packages, and the local account servers with one
#      seeded account;
#   2. another application asks Varnek to sign the user in (AppControl view with its client id
#      and secret);
#   3. the user signs in on the sign-in screen (types the e-mail address and the password,
#      taps Sign in) and goes through whatever terms or verification screen the account calls
#      for;
#   4. the calling application receives its result;
#   5. another application asks VarnekService for its access token and gets it.
# Each step is printed; a snapshot of each screen passed is saved in SNAPSHOT_DIR. The
# password is typed into the program and never printed or written to a file.
#
#   tools/signin-road.sh BUILD_DIR DEVICE_DIR SNAPSHOT_DIR
#
# BUILD_DIR holds the built programs and the device tool; DEVICE_DIR becomes the device (made
# anew; SNAPSHOT_DIR must lie outside it). The servers keep running afterwards: stop them with
#   varnek-device --device DEVICE_DIR servers stop
# Exit 0 when every step succeeded; otherwise the failing step is named on stderr.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: tools/signin-road.sh BUILD_DIR DEVICE_DIR SNAPSHOT_DIR" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
device="$2"
snapshots="$3"
mkdir -p "$device" "$snapshots"
device="$(cd "$device" && pwd)"
snapshots="$(cd "$snapshots" && pwd)"

tool="$build/tools/device/varnek-device"
export VARNEK_DEVICE="$device"
ui="q7rm21vx9k.Varnek"
service="q7rm21vx9k.VarnekService"
view="http://tizen.org/appcontrol/operation/view"
login="demo@example.com"
password="Demo-Passw0rd"
caller="d3m0app001.Reader"
client_id="d3m0client"
client_secret="0123456789abcdef0123456789abcdef"

step() { printf '\n== %s\n' "$*"; }
fail() { echo "signin-road: $*" >&2; exit 1; }
caller_pid=""
# A caller still waiting when the road stops is not left behind.
trap '[ -n "$caller_pid" ] && kill "$caller_pid" 2>/dev/null || true' EXIT

# The screen of the UI program as one line without blanks ("" when it does not run).
screen_line() { "$tool" screen "$ui" 2>/dev/null | tr -d ' \n' || true; }
# The current scene ("" while it shows none or does not run).
scene() { screen_line | grep -o '"scene":"[^"]*"' | head -n 1 | cut -d'"' -f4 || true; }
# Whether a popup other than the busy one is on the screen.
message_shown() { local s; s="$(screen_line)"; echo "$s" | grep -q '"popups":\[{' && ! echo "$s" | grep -q 'WaitLabel'; }
# Saves a snapshot of the current screen as SNAPSHOT_DIR/NAME.png.
snapshot() {
  "$tool" snapshot "$ui" "$snapshots/$1.png" >/dev/null
  echo "   snapshot $snapshots/$1.png"
}
# Waits until the UI program shows scene $1 with nothing queued (at most 30 s).
wait_scene() {
  for _ in $(seq 1 300); do
    if [ "$(scene)" = "$1" ]; then
      "$tool" wait-idle "$ui" >/dev/null 2>&1 || true
      return 0
    fi
    sleep 0.1
  done
  fail "the sign-in screen did not appear (scene: '$(scene)')"
}

step "device $device"
"$tool" create >/dev/null
"$tool" set developer_mode=true sim_present=true mcc=234 >/dev/null
"$tool" install --bin-dir "$build" >/dev/null
"$tool" get developer_mode sim_present mcc screen_width language

step "local account servers (seeded account $login)"
"$tool" servers start --seed-user "$login" --seed-password "$password"
"$tool" install-app "$caller" >/dev/null

step "$caller asks Varnek to sign the user in (view, client id $client_id)"
result_file="$snapshots/signin-result.json"
"$tool" appcontrol --caller "$caller" --timeout 120 "$ui" "$view" \
  client_id="$client_id" client_secret="$client_secret" >"$result_file" &
caller_pid=$!
wait_scene ACCOUNTSCENE
echo "   Varnek shows $(scene)"
snapshot 01-sign-in

step "the user types the e-mail address and the password"
"$tool" type "$ui" emailAddressEditField "$login" >/dev/null
"$tool" type "$ui" passwordEditField "$password" >/dev/null
snapshot 02-sign-in-typed

step "the user taps Sign in"
"$tool" tap "$ui" --action 204 >/dev/null
"$tool" snapshot "$ui" "$snapshots/03-signing-in.png" >/dev/null 2>&1 &&
  echo "   snapshot $snapshots/03-signing-in.png" || true

# Whatever the account still calls for, until the caller has its answer.
seen="ACCOUNTSCENE"
count=4
while kill -0 "$caller_pid" 2>/dev/null; do
  current="$(scene)"
  if [ -n "$current" ] && [ "$current" != "$seen" ]; then
    seen="$current"
    "$tool" wait-idle "$ui" >/dev/null 2>&1 || true
    step "screen $current"
    snapshot "$(printf '%02d' "$count")-$(echo "$current" | tr 'A-Z' 'a-z')" || true
    count=$((count + 1))
    case "$current" in
      TNCSCENE)
        echo "   the user accepts the terms"
        "$tool" tap "$ui" Terms_Agree >/dev/null
        "$tool" tap "$ui" Personal_Agree >/dev/null 2>&1 || true
        "$tool" tap "$ui" --action 103 >/dev/null ;;
      EMAILVERIFICATIONSCENE)
        echo "   the user opens the verification mail's link, then taps Next"
        port="$(cat "$device/run/servers.port")"
        curl -s -f --cacert "$device/ca/ca.pem" -X PUT -H 'Content-Type: application/json' \
          -d "{\"loginId\": \"$login\", \"emailValidated\": true}" \
          "https://localhost:$port/__control/users" >/dev/null
        "$tool" tap "$ui" --action 101 >/dev/null ;;
      ACCOUNTSCENE) ;;
      *) fail "unexpected screen $current" ;;
    esac
  elif [ "$current" = "$seen" ] && message_shown; then
    snapshot "$(printf '%02d' "$count")-popup" || true
    "$tool" screen "$ui" | grep -o '"text": *"[^"]*"' | head -n 5 >&2 || true
    kill "$caller_pid" 2>/dev/null || true
    fail "the program shows a message instead of signing in"
  fi
  sleep 0.1
done

step "$caller receives its result"
wait "$caller_pid" || fail "no answer from Varnek"
cat "$result_file"
grep -q '"resultCode": *"0"' "$result_file" || fail "the sign-in did not succeed"
"$tool" accounts

step "another application asks VarnekService for its access token"
answer="$("$tool" appcontrol --caller "$caller" --timeout 40 "$service" "$view" \
  client_id="$client_id" client_secret="$client_secret" additional=user_id,email_id,mcc,server_url)"
echo "$answer"
echo "$answer" | grep -q '"accessToken": *"[^"]' || fail "no access token"
step "done: signed in as $login through the sign-in screen; the token came from VarnekService"
