#!/usr/bin/env bash
# One fuzzer's smoke run: seeds the corpus folder anew, then runs the fuzzer for a time box.
#   run_fuzzer.sh BINARY CORPUS SECONDS [--dict FILE] -- [SEED ...]
# A seed is a file, or a folder whose files are all taken. A seed that does not exist fails
# the run, so a renamed sample file cannot leave a fuzzer quietly unseeded.
set -euo pipefail
binary=$1 corpus=$2 seconds=$3
shift 3
dict=()
if [ "${1:-}" = --dict ]; then
  dict=("-dict=$2")
  shift 2
fi
[ "${1:-}" = -- ] && shift
rm -rf "$corpus"
mkdir -p "$corpus"
n=0
for seed in "$@"; do
  if [ -d "$seed" ]; then
    while IFS= read -r -d '' f; do
      cp "$f" "$corpus/seed-$n-$(basename "$f")"
      n=$((n + 1))
    done < <(find "$seed" -type f -print0)
  elif [ -f "$seed" ]; then
    cp "$seed" "$corpus/seed-$n-$(basename "$seed")"
    n=$((n + 1))
  else
    echo "run_fuzzer: seed $seed does not exist" >&2
    exit 1
  fi
done
echo "run_fuzzer: $n seeds"
log="$corpus.log"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "${dict[@]}" "$corpus" 2>&1 | tee "$log"
# The run's last status line gives the coverage and the corpus it ended with. A fuzzer whose
# corpus shrinks below its seeds to a few inputs sees no coverage of what it drives.
final=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
kept=$(sed -nE 's/.* corp: ([0-9]+)\/.*/\1/p' <<<"$final")
echo "run_fuzzer: $(basename "$binary") ended with$(tr -s " " <<<"${final#*DONE}")"
if [ -n "$kept" ] && [ "$kept" -lt 4 ] && [ "$kept" -lt "$n" ]; then
  echo "run_fuzzer: warning: the corpus shrank from $n seeds to $kept inputs" >&2
fi
