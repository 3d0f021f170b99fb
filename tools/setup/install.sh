#!/usr/bin/env bash
# Installs everything the two builds and the Wine test bed need on a Debian 12 machine.
# Idempotent and non-interactive; run as root. Does nothing when all is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build make python3 python3-pytest
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  libz-mingw-w64-dev libboost1.81-dev googletest libfreetype-dev
  clang libclang-rt-14-dev llvm
  wine wine64 wine32:i386 libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386
  xvfb xauth x11-utils x11-apps imagemagick
  fonts-arphic-uming fonts-ipafont-gothic fonts-wine fonts-dejavu-core
  libpixman-1-dev dpkg-dev
  osslsigncode openssl
)

missing() {
  local out=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || out+=("$p")
  done
  echo "${out[@]:-}"
}

need_src() {
  ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list
}

if [ "$(id -u)" -ne 0 ]; then
  echo "install.sh: must run as root to install packages" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
changed=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  changed=1
fi
if need_src; then
  # Source entries mirror the machine's own binary entries, so no host is named here.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      > /etc/apt/sources.list.d/project-src.sources
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/project-src.list
  fi
  changed=1
fi

todo=$(missing)
if [ -n "$todo" ] || [ $changed -eq 1 ]; then
  apt-get update -q
fi
if [ -n "$todo" ]; then
  echo "install.sh: installing $todo"
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $todo
fi
echo "install.sh: all packages present"
