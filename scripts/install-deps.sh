#!/usr/bin/env bash
# Installs the Debian 12 packages the suite needs, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-webengine-dev qt6-webchannel-dev
    libmpv-dev portaudio19-dev libasound2-dev libmp3lame-dev libespeak-ng-dev espeak-ng
    fonts-wqy-microhei fonts-dejavu-core libgl1-mesa-dri xvfb xauth openbox
    libgtest-dev libgmock-dev libbenchmark-dev clang lld
    sox ffmpeg mpg123 lame
    libxcb1-dev
    qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
