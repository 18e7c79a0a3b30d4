#!/usr/bin/env bash
# The screen gallery: a PNG snapshot of every screen built so far, 720 pixels wide (many
# also 480 wide, in English and in Korean), in docs/screens/, and docs/screens/README.md
# showing them. Builds what it needs (Release, build/demo-release), makes a simulated
# device with the local account servers, and opens each screen in varnek-screens (the UI
# program opening the scene its launch names) with the device tool, as a person would.
#
#   tools/make-screen-gallery.sh [--debug] [--build DIR] [--out DIR] [--keep]
#     --debug      Debug build (default: Release); build tree build/demo-<type>
#     --build DIR  use (and bring up to date) an existing build tree instead
#     --out DIR    write the pictures and their README.md there (default: docs/screens)
#     --keep       leave the device and the servers (prints how to stop them)
#
# Adding a screen is one line in the list at the end:
#   shot FILE "Title" [+fact=value ...] KEY=VALUE ... [-- "tool command" ...]
# KEY=VALUE pairs go to varnek-screens (scene=ID, args=A|B, state=N, category=N,
# signin_id=..., post=N, see tools/testapps/screens/ScreenViewerApp.h); +fact=value sets a
# device fact for this shot only (e.g. +screen_width=480, +language=kor_KR); each quoted
# command after "--" is a varnek-device UI command without its app id (e.g. "tap MainList
# --item 0"), run in order before the snapshot; after each the script waits until the busy
# popup has gone, except after a command written with a leading "!" (the picture then
# shows the popup).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
type=Release
keep=0
build=""
out="$repo/docs/screens"
while [ $# -gt 0 ]; do
  case "$1" in
    --debug) type=Debug ;;
    --keep) keep=1 ;;
    --build) build="$(cd "$2" && pwd)"; shift ;;
    --out) mkdir -p "$2" && out="$(cd "$2" && pwd)"; shift ;;
    *) echo "usage: tools/make-screen-gallery.sh [--debug] [--build DIR] [--out DIR] [--keep]" >&2; exit 2 ;;
  esac
  shift
done

if [ -z "$build" ]; then
  build="$repo/build/demo-$(echo "$type" | tr 'A-Z' 'a-z')"
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DVARNEK_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j4 --target varnek-device varnek-servers varnek-screens Varnek VarnekService

tool="$build/tools/device/varnek-device"
viewer="q7rm21vx9k.VarnekScreens"
caller="gallery.Caller"
device="$(mktemp -d "${TMPDIR:-/tmp}/varnek-gallery-XXXXXX")"
export VARNEK_DEVICE="$device"
cleanup() {
  "$tool" appcontrol --no-wait --caller "$caller" "$viewer" http://tizen.org/appcontrol/operation/view \
    end=true >/dev/null 2>&1 || true
  if [ "$keep" = 0 ]; then
    "$tool" servers stop >/dev/null 2>&1 || true
    rm -rf "$device"
  fi
}
trap cleanup EXIT

defaults=(developer_mode=true sim_present=true mcc=234 language=eng_GB screen_width=720)
"$tool" create >/dev/null
"$tool" set "${defaults[@]}" >/dev/null
"$tool" install --bin-dir "$build" --res "$repo/res" \
  --install-time 2026-01-12T09:30:00Z --app-version 1.0.0 >/dev/null
"$tool" install-app "$viewer" --package q7rm21vx9k --executable "$build/tools/testapps/screens/varnek-screens" \
  --operations http://tizen.org/appcontrol/operation/view >/dev/null
"$tool" install-app "$caller" >/dev/null
"$tool" servers start >/dev/null

mkdir -p "$out"
rm -f "$out"/*.png
readme="$out/README.md"
{
  echo "# Screen gallery"
  echo
  echo "Every screen built so far, 720 pixels wide (many also 480 wide, in English and in Korean),"
  echo "as the UI program shows it on a simulated device with the local account servers (United"
  echo "Kingdom SIM, English unless the title says Korean; one with a Korean SIM). Made by"
  echo "\`tools/make-screen-gallery.sh\`, which opens each screen with the device tool; run it"
  echo "again after changing a screen. A new screen adds one line to the list at the end of the"
  echo "script."
  echo
} >"$readme"

running() { "$tool" running 2>/dev/null | grep -q "\"$viewer\""; }

# shot FILE "Title" [+fact=value ...] KEY=VALUE ... [-- "command" ...]
shot() {
  local file="$1" title="$2"
  shift 2
  local facts=() extra=() steps=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case "$1" in
      +*) facts+=("${1#+}") ;;
      *) extra+=("$1") ;;
    esac
    shift
  done
  [ $# -gt 0 ] && shift
  steps=("$@")

  # A fresh program for every screen.
  if running; then
    "$tool" appcontrol --no-wait --caller "$caller" "$viewer" http://tizen.org/appcontrol/operation/view \
      end=true >/dev/null
    for _ in $(seq 100); do running || break; sleep 0.1; done
  fi
  "$tool" set "${defaults[@]}" ${facts[@]+"${facts[@]}"} >/dev/null
  "$tool" appcontrol --no-wait --caller "$caller" "$viewer" http://tizen.org/appcontrol/operation/view \
    "${extra[@]}" >/dev/null
  for _ in $(seq 200); do "$tool" wait-idle "$viewer" >/dev/null 2>&1 && break; sleep 0.1; done
  local step busy
  for step in ${steps[@]+"${steps[@]}"}; do
    busy=0
    if [ "${step:0:1}" = "!" ]; then
      busy=1
      step="${step:1}"
    fi
    # shellcheck disable=SC2086
    "$tool" ${step%% *} "$viewer" ${step#* } >/dev/null
    if [ "$busy" = 1 ]; then
      "$tool" wait-idle "$viewer" --timeout 1000 >/dev/null || true
      for _ in $(seq 100); do
        "$tool" screen "$viewer" | grep -q '"WaitLabel"' && break
        sleep 0.1
      done
      continue
    fi
    "$tool" wait-idle "$viewer" >/dev/null
    # Roads to the servers: wait until the busy popup has gone.
    for _ in $(seq 100); do
      "$tool" screen "$viewer" | grep -q '"WaitLabel"' || break
      sleep 0.1
    done
  done
  "$tool" snapshot "$viewer" "$out/$file.png" >/dev/null
  printf '## %s\n\n![%s](%s.png)\n\n' "$title" "$title" "$file" >>"$readme"
  echo "$file.png  $title"
}

# narrow FILE "Title" ARGS...: the same screen 480 pixels wide, in English and in Korean.
narrow() {
  local file="$1" title="$2"
  shift 2
  shot "$file-480" "$title, 480 pixels wide" +screen_width=480 "$@"
  shot "$file-480-korean" "$title, 480 pixels wide, in Korean" +screen_width=480 +language=kor_KR "$@"
}

# The sign-up screen is built from the field list the program fetched from the account
# server just before it opens (the reply file "SignUpField.xml"): fetch the servers' list
# the same way.
signup_fields() {
  curl -sf --cacert "$device/ca/ca.pem" -X POST -H 'Content-Type: application/xml' --data '<reqCreateField/>' \
    "https://localhost:$(cat "$device/run/servers.port")/membership/api/getUserCreateField.do" \
    -o "$device/opt/apps/q7rm21vx9k/data/SignUpField.xml"
}

# ---- The screens ------------------------------------------------------------------
shot terms-agreement "Terms agreement (sign-up)" scene=TNCSCENE state=5 "args=loginID:ann@example.com" -- "tap Terms_Agree"
narrow terms-agreement "Terms agreement (sign-up)" scene=TNCSCENE state=5 "args=loginID:ann@example.com" -- "tap Terms_Agree"
shot terms-agreement-korea "Terms agreement, Korean SIM" +mcc=450 scene=TNCSCENE state=5 "args=loginID:ann@example.com"
shot terms-information "Terms information" scene=TNCINFOSCENE
narrow terms-information "Terms information" scene=TNCINFOSCENE
shot legal-text-viewer "Legal-text viewer (terms and conditions from the servers)" scene=TNCINFOSCENE -- "tap MainList --item 0"
shot country-terms "Special terms" scene=TNCINFOSCENE -- "tap MainList --item 1"
narrow country-terms "Special terms" scene=TNCINFOSCENE -- "tap MainList --item 1"
shot help "Help" scene=HELPSCENE
narrow help "Help" scene=HELPSCENE
shot help-480-end "Help, 480 pixels wide, its list dragged to its end" +screen_width=480 scene=HELPSCENE -- "scroll HelpTable 10000"
shot help-480-opened-turned "Help opened on a turned device (from the sign-in screen), 480 pixels wide" +screen_width=480 scene=ACCOUNTSCENE category=1 -- "rotate --to 2" "tap FindEmailPassword"
shot in-app-browser "In-app browser (find e-mail or password)" scene=HELPSCENE -- "tap HelpTable --group 0 --item 0"
shot in-app-browser-480-landscape "In-app browser (find e-mail or password) turned, 480 pixels wide: the page ends at the footer" +screen_width=480 scene=HELPSCENE -- "tap HelpTable --group 0 --item 0" "rotate --to 2"
shot about "About" scene=ABOUTSCENE
narrow about "About" scene=ABOUTSCENE
shot welcome "Welcome" scene=WELLCOMESCENE signin_id=ann@example.com
shot welcome-480 "Welcome, 480 pixels wide" +screen_width=480 scene=WELLCOMESCENE signin_id=ann@example.com
shot information-popup "Information popup (Agree without a sign-up list)" scene=TNCSCENE state=5 -- "tap Terms_Agree" "tap --action 103"
shot identity-check "Identity check (the account web page)" scene=NAMEVALIDATIONWEBSCENE state=5 -- "wait-idle --timeout 5000"
shot identity-check-landscape-480 "Identity check (the account web page) turned, 480 pixels wide" +screen_width=480 scene=NAMEVALIDATIONWEBSCENE state=5 -- "wait-idle --timeout 5000" "rotate --to 2"
shot maker-account-sign-up "Sign-up with the maker's existing account (its web page)" scene=JXWITHSIGNINHYBRIDWEBSCENE state=5 -- "wait-idle --timeout 5000"
shot temporary-email "Account created, e-mail still to verify (notification launch)" scene=TEMPEMAILSCENE category=1001 signin_id=ann@example.com
narrow temporary-email-landscape "Account created, e-mail still to verify, device turned (the screen stays upright)" scene=TEMPEMAILSCENE category=1001 signin_id=ann@example.com -- "rotate --to 2"
shot email-verification "E-mail verification (a sign-in with an address still to verify)" scene=HELPSCENE state=0 signin_id=ann@example.com post=14 -- "wait-idle --timeout 5000"
narrow email-verification "E-mail verification" scene=HELPSCENE state=0 signin_id=ann@example.com post=14 -- "wait-idle --timeout 5000"
shot email-verification-480-long-address "E-mail verification, 480 pixels wide, a long address: it goes on over two lines" +screen_width=480 scene=HELPSCENE state=0 signin_id=annabel.newbury.long@example-mail.com post=14 -- "wait-idle --timeout 5000"
shot email-verification-scrolled-480 "E-mail verification scrolled to its end, 480 pixels wide: the texts go under the header" +screen_width=480 scene=HELPSCENE state=0 signin_id=ann@example.com post=14 -- "wait-idle --timeout 5000" "scroll EmailVerificationPanel 10000"
shot country-region "Country or region (the servers' list, grouped by letter)" scene=HELPSCENE state=0 client_id=gallery1 client_secret=s3cret post=15 -- "wait-idle --timeout 5000"
shot country-search "Country or region: the search's results" scene=HELPSCENE state=0 client_id=gallery1 client_secret=s3cret post=15 -- "wait-idle --timeout 5000" "type CountrySearchBar an" "keypad CountrySearchBar hide"
shot country-region-480-letter "Country or region, 480 pixels wide, after the letter U of the index was tapped" +screen_width=480 scene=HELPSCENE state=0 client_id=gallery1 client_secret=s3cret post=15 -- "wait-idle --timeout 5000" "tap CountryList --index U"
shot sign-in "Sign-in" scene=ACCOUNTSCENE category=1 -- "type emailAddressEditField ann@example.com"
shot sign-in-480 "Sign-in, 480 pixels wide" +screen_width=480 scene=ACCOUNTSCENE category=1 -- "type emailAddressEditField ann@example.com" "keypad emailAddressEditField hide"
shot sign-in-480-korean "Sign-in, 480 pixels wide, in Korean" +screen_width=480 +language=kor_KR scene=ACCOUNTSCENE category=1 -- "type emailAddressEditField ann@example.com" "keypad emailAddressEditField hide"
shot sign-in-480-opened-turned "Sign-in opened on a turned device (from the landing screen), 480 pixels wide" +screen_width=480 scene=SIGNINUPSCENE category=6 -- "rotate --to 2" "tap Sign_Button" "type emailAddressEditField ann@example.com" "keypad emailAddressEditField hide"
shot sign-in-refused "Sign-in: an address with a reserved name is refused" scene=ACCOUNTSCENE category=1 -- "type emailAddressEditField admin@example.com" "tap --action 204"
shot sign-in-again "Sign-in again after the session expired (the address is fixed)" scene=ACCOUNTSCENE category=1003 signin_id=ann@example.com
shot landing "Landing screen: create an account or sign in" scene=SIGNINUPSCENE category=6
shot landing-korean "Landing screen in Korean" +mcc=450 +language=kor_KR scene=SIGNINUPSCENE category=6
shot landing-landscape "Landing screen turned" scene=SIGNINUPSCENE category=6 -- "rotate --to 2"
narrow landing-landscape "Landing screen turned" scene=SIGNINUPSCENE category=6 -- "rotate --to 2"
shot setup-wizard "Landing screen in the setup wizard" scene=SIGNINUPWIZARDSCENE category=2
signup_fields
shot sign-up "Sign-up (the servers' field list)" scene=SIGNUPMANDATORYSCENE state=5
shot sign-up-480 "Sign-up, 480 pixels wide" +screen_width=480 scene=SIGNUPMANDATORYSCENE state=5
shot sign-up-480-first-name "Sign-up, 480 pixels wide, typing the first name: the keypad open below it" +screen_width=480 scene=SIGNUPMANDATORYSCENE state=5 -- "type givenName Ann"
shot sign-up-480-back-closed-keypad "Sign-up, 480 pixels wide, after back with the keypad open: only the keypad closed, the form keeps what was typed" +screen_width=480 scene=SIGNUPMANDATORYSCENE state=5 -- "type loginID ann@example.com" "type givenName Ann" "key 157"
shot sign-up-refused "Sign-up: an address with a reserved name is refused" scene=SIGNUPMANDATORYSCENE state=5 -- "type loginID admin@example.com" "type password Pw4mix9q" "type confirmPassword Pw4mix9q" "type givenName Ann" "type familyName Lee" "tap --action 106"

# Signing in as a user does: the servers' account (login, password and the JSON fields of its
# record), another application's sign-in request to Varnek, the address and password typed on
# the sign-in screen and Sign in tapped; Varnek answers the caller and ends, leaving the
# signed-in state (registry file and platform account) on the device.
ui="q7rm21vx9k.Varnek"
view=http://tizen.org/appcontrol/operation/view
client=(client_id=g4llery client_secret=0123456789ABCDEF0123456789ABCDEF)
users="https://localhost:$(cat "$device/run/servers.port")/__control/users"
end_viewer() {
  if running; then
    "$tool" appcontrol --no-wait --caller "$caller" "$viewer" "$view" end=true >/dev/null
    for _ in $(seq 100); do running || break; sleep 0.1; done
  fi
}
user_signs_in() {
  local login="$1" password="$2" record="$3" scene=""
  end_viewer
  "$tool" set "${defaults[@]}" >/dev/null
  curl -sf --cacert "$device/ca/ca.pem" -X POST -H 'Content-Type: application/json' \
    -d "{\"loginId\":\"$login\",\"password\":\"$password\"$record}" "$users" >/dev/null
  "$tool" appcontrol --caller "$caller" --timeout 60 "$ui" "$view" "${client[@]}" >/dev/null &
  local signin=$!
  for _ in $(seq 300); do
    scene="$("$tool" screen "$ui" 2>/dev/null | jq -r '.scene // ""' 2>/dev/null || true)"
    [ "$scene" = ACCOUNTSCENE ] && break
    sleep 0.1
  done
  "$tool" wait-idle "$ui" >/dev/null
  "$tool" type "$ui" emailAddressEditField "$login" >/dev/null
  "$tool" type "$ui" passwordEditField "$password" >/dev/null
  "$tool" tap "$ui" --action 204 >/dev/null
  wait "$signin"
  for _ in $(seq 100); do "$tool" running 2>/dev/null | grep -q "\"$ui\"" || break; sleep 0.1; done
}
# Signing out as a user does: the front page's header button (VarnekService signs out at the
# servers and removes the signed-in state).
user_signs_out() {
  end_viewer
  "$tool" appcontrol --no-wait --caller "$caller" "$viewer" "$view" scene=ACCOUNTDETAILFRONTSCENE category=7 >/dev/null
  for _ in $(seq 200); do "$tool" wait-idle "$viewer" >/dev/null 2>&1 && break; sleep 0.1; done
  "$tool" tap "$viewer" --action 400 >/dev/null
  for _ in $(seq 200); do
    [ -e "$device/opt/apps/q7rm21vx9k/data/JXRegistry.ini" ] || break
    sleep 0.1
  done
  for _ in $(seq 100); do "$tool" running 2>/dev/null | grep -q '"q7rm21vx9k\.' || break; sleep 0.1; done
}

# The account and profile screens of a signed-in user, reached as the user reaches them (the
# profile through the password check, which fetches the user's record from the servers).
ann_password="Ann-Passw0rd1"
user_signs_in ann@example.com "$ann_password" ',"givenName":"Ann","familyName":"Lee","birthDate":"19900705","countryCode":"GBR","street":"1 High Street","postalCode":"AB1 2CD","phone":"07700900123","emailReceive":"Y"'
# The account screens run for the application the user signed in for (its access token); the
# profile opens with the first name's keypad, which the user closes.
to_profile=("type PasswordEditField $ann_password" "tap --action 201" "keypad givenName hide")
shot account-detail-front "Account detail: front page (the header button signs out)" scene=ACCOUNTDETAILFRONTSCENE category=7 signin_id=ann@example.com
narrow account-detail-front "Account detail: front page" scene=ACCOUNTDETAILFRONTSCENE category=7 signin_id=ann@example.com
shot account-detail "Account detail" scene=ACCOUNTDETAILSCENE category=8 "${client[@]}"
narrow account-detail "Account detail" scene=ACCOUNTDETAILSCENE category=8 "${client[@]}"
shot password-check "Password check before the profile" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "type PasswordEditField secret-1" "tap ShowPassword" "keypad PasswordEditField hide"
shot password-check-empty "Password check: OK without a password" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "tap --action 201"
shot profile "Profile" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "${to_profile[@]}"
narrow profile "Profile" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "${to_profile[@]}"
shot profile-scrolled "Profile scrolled: the sub-titles follow" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "${to_profile[@]}" "scroll ProfileScrollPanel 200"
narrow profile-scrolled "Profile scrolled" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "${to_profile[@]}" "scroll ProfileScrollPanel 200"
shot profile-landscape "Profile turned" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "${to_profile[@]}" "rotate --to 2"
shot profile-birth-date-refused "Profile: a birth date in the future" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "${to_profile[@]}" "date birthDate 2030 1 1"
narrow profile-birth-date-refused "Profile: a birth date in the future" scene=PROFILECHECKPASSSCENE category=8 "${client[@]}" -- "${to_profile[@]}" "date birthDate 2030 1 1"
shot change-password "Change password" scene=CHANGEPASSWORDSCENE -- "keypad OLD_PASSWD_FIELD hide"
shot temp-profile "Profile notification: the empty form (title and Save) that waits under the busy popup for the profile" scene=TEMPPROFILESCENE
user_signs_out

# The deactivated-account message over its empty form, reached as a user meets it: the user
# signs in on the sign-in screen, the servers then deactivate the account, and another
# application's token request to VarnekService opens Varnek with the message.
deactivated_shot() {
  local file="$1" title="$2" login="dee@example.com" password="Dee-Passw0rd1"
  user_signs_in "$login" "$password" ',"emailValidated":true,"tncAccepted":true,"privacyAccepted":true,"nameChecked":true'
  curl -sf --cacert "$device/ca/ca.pem" -X PUT -H 'Content-Type: application/json' \
    -d "{\"loginId\":\"$login\",\"deactivated\":true}" "$users" >/dev/null
  "$tool" appcontrol --no-wait --caller "$caller" q7rm21vx9k.VarnekService "$view" "${client[@]}" >/dev/null
  for _ in $(seq 300); do
    "$tool" screen "$ui" 2>/dev/null | jq -e '.popups | length > 0' >/dev/null 2>&1 && break
    sleep 0.1
  done
  "$tool" wait-idle "$ui" >/dev/null
  "$tool" snapshot "$ui" "$out/$file.png" >/dev/null
  printf '## %s\n\n![%s](%s.png)\n\n' "$title" "$title" "$file" >>"$readme"
  echo "$file.png  $title"
  # Closing the message ends Varnek.
  "$tool" tap "$ui" Normal_Button >/dev/null || true
}
deactivated_shot temp-deactivated-popup "Deactivated account: the message over its empty form"

# The busy popup, while the servers are slow to answer the legal text a row asks for.
failures="https://localhost:$(cat "$device/run/servers.port")/__control/failures"
curl -sf --cacert "$device/ca/ca.pem" -X POST -H 'Content-Type: application/json' \
  -d '{"kind":"*","delayMs":6000,"times":1}' "$failures" >/dev/null
shot busy-popup "Busy popup (waiting for the servers)" scene=TNCINFOSCENE -- "!tap MainList --item 0"
curl -sf --cacert "$device/ca/ca.pem" -X DELETE "$failures" >/dev/null || true

if [ "$keep" = 1 ]; then
  echo "kept: VARNEK_DEVICE=$device; stop with: $tool --device $device servers stop"
fi
