#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the device need,
# only those that are missing. Safe to run again.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config git
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      libxml2-dev libssl-dev openssl libcurl4-openssl-dev curl libsqlite3-dev sqlite3
      libpcre2-dev nlohmann-json3-dev libpng-dev libfreetype-dev libcairo2-dev
      fonts-dejavu-core fonts-nanum libcpp-httplib-dev
      clang libclang-rt-dev)   # the libFuzzer targets (tools/fuzz.sh)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-deps: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
