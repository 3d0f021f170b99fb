#!/usr/bin/env bash
# Signs a program with one of the build's keys (Authenticode, SHA-256).
#   sign.sh KEY_DIR KEY_BASE IN OUT
set -euo pipefail
dir=$1 base=$2 in=$3 out=$4
rm -f "$out"
osslsigncode sign -certs "$dir/$base.crt" -key "$dir/$base.key" -h sha256 -n "Tessu Avatar update" \
  -in "$in" -out "$out" >/dev/null
