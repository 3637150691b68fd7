#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Quick when they
# are already there: apt is only called for what is missing.
set -euo pipefail
PKGS=(build-essential cmake pkg-config git
      libsqlite3-dev libgtest-dev libgmock-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      libfontconfig-dev fonts-noto-cjk nlohmann-json3-dev
      libcurl4-openssl-dev rclone)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
