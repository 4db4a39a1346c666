#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and a real window need,
# asking apt only when one of them is missing. fonts-dejavu-core is the desktop's
# proportional face the windows are measured in; fonts-liberation gives the recipe
# pages their Helvetica, Times and Courier.
set -euo pipefail
packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-declarative-dev qt6-speech-dev qt6-speech-flite-plugin
  qt6-image-formats-plugins libqt6svg6 fonts-dejavu-core fonts-liberation
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
