#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and a real window need,
# asking apt only when one of them is missing. fonts-dejavu-core is the desktop's
# proportional face the windows are measured in; fonts-liberation gives the recipe
# pages their Helvetica, Times and Courier. Neither has Chinese, Japanese or Korean
# letters, which would show as empty boxes: fonts-wqy-microhei (WenQuanYi Micro Hei,
# about 5 MB) has all three, Han, kana and Hangul, and fontconfig falls back on it for
# them; fonts-noto-cjk would do the same at some 90 MB. shared-mime-info and
# desktop-file-utils make the desktop's caches of file types and desktop entries, which
# `cmake --install` refreshes (and the install test checks). poppler-utils gives
# pdftotext, with which the user guide's test reads the shipped PDF back. libxcb1-dev lets
# the window benchmarks ask the display server what it has on screen; qt6-multimedia-dev
# gives the speaking process (cardovelle-speaker) the sound output it plays its voice through,
# and flite1-dev the headers of flite, the synthesizer it makes that voice with.
# tao-pegtl-dev (PEGTL, header-only) is what the grammar of an amount is written on.
# openssh-server, sshfs and bindfs let the save tests put a book on the file systems
# cooks keep them on (an SFTP server without its rename extension, a layer over an
# append-only folder); where they cannot run (no /dev/fuse), those tests say why and skip.
set -euo pipefail
packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-declarative-dev qt6-speech-dev qt6-speech-flite-plugin qt6-multimedia-dev
  qt6-image-formats-plugins libqt6svg6 fonts-dejavu-core fonts-liberation
  fonts-wqy-microhei shared-mime-info desktop-file-utils
  xvfb xauth poppler-utils libxcb1-dev tao-pegtl-dev flite1-dev
  openssh-server sshfs bindfs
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
