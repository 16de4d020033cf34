#!/usr/bin/env bash
# Plays random finger scripts over every build index of the game under the sanitizer build and
# reports crashes, hangs and sanitizer findings, keeping each failing script with its output.
#
#   scripts/soak.sh FRAMES [JOBS]
#
# FRAMES is the total over all build indices (each index gets an equal share, played as runs of
# SOAK_RUN_FRAMES frames, 3000 by default, each with its own seed and fresh save folder).
# JOBS runs in parallel (default 2). The build is build-san/ (SOAK_BUILD to change it); it is
# configured and built first when missing. Findings go to soak-out/ (SOAK_OUT): for each one
# the script, the command, and what the program printed. Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

total=${1:?usage: scripts/soak.sh FRAMES [JOBS]}
jobs=${2:-2}
build=${SOAK_BUILD:-build-san}
out=${SOAK_OUT:-soak-out}
run_frames=${SOAK_RUN_FRAMES:-3000}
seed0=${SOAK_SEED:-$RANDOM$RANDOM}

if [ ! -x "$build/snoozle" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOOZLE_SANITIZE=ON \
        -DSNOOZLE_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" -j "$jobs" --target snoozle
fi
indices=$(python3 -c 'import json; print(len(json.load(open("assets/build.json"))["scenes"]))')
per_index=$(((total + indices - 1) / indices))
runs_per_index=$(((per_index + run_frames - 1) / run_frames))
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the game, so that rebuilding the build folder meanwhile does not disturb the runs.
game="$work/snoozle"
cp "$build/snoozle" "$game"

# A random script of about FRAMES frames at 1/60 s: presses, drags, taps and waits anywhere on
# the screen, the way a restless finger plays.
make_script() {
    python3 - "$1" "$2" <<'EOF'
import random, sys
frames, seed = int(sys.argv[1]), int(sys.argv[2])
r = random.Random(seed)
p = lambda: f"{r.uniform(0, 1):.3f} {r.uniform(0, 1):.3f}"
lines, used = [], 0
while used < frames - 240:
    kind = r.random()
    if kind < 0.35:
        s = r.uniform(0.02, 2.0)
        lines += [f"down {p()}", f"move {p()} over {s:.2f}"]
        used += 1 + max(1, round(s * 60))
        if r.random() < 0.3:
            s = r.uniform(0.02, 1.0)
            lines.append(f"move {p()} over {s:.2f}")
            used += max(1, round(s * 60))
        lines.append(f"up {p()}" if r.random() < 0.5 else "up")
        used += 1
    elif kind < 0.6:
        lines.append(f"tap {p()}"); used += 2
    elif kind < 0.7:
        s = r.uniform(0.05, 1.5)
        lines.append(f"drag {p()} -> {p()} over {s:.2f}"); used += 2 + max(1, round(s * 60))
    elif kind < 0.75:
        lines.append("key " + r.choice(["Escape", "Space", "Return", "C", "F3"])); used += 1
    else:
        s = r.uniform(0.0, 3.0)
        lines.append(f"wait {s:.2f}"); used += round(s * 60)
print(f"# {used} frames of random play, seed {seed}")
print("\n".join(lines))
EOF
}

# One run: prints "ok", or the finding and keeps its files in the output folder.
soak_run() {
    local index=$1 n=$2 seed=$((seed0 + $1 * 100000 + $2))
    local dir="$work/$index-$n" script="$work/$index-$n/script.txt"
    mkdir -p "$dir"
    make_script "$run_frames" "$seed" >"$script"
    # Each run starts from another stored level, so the level order and milestones vary too.
    local cmd=("$game" --headless --scene "$index" --seed "$seed" --level $((seed % 60 + 1))
        --data-dir "$dir/data" --frames $((run_frames * 2)) --script "$script")
    local rc=0
    # A run far slower than its frames is a hang: a sanitizer build plays about 1000 frames a
    # second, so ten times the expected length is generous.
    timeout -k 10 $((run_frames / 10 + 60)) "${cmd[@]}" >"$dir/stdout" 2>"$dir/stderr" || rc=$?
    local frames finding=""
    frames=$(head -n 1 "$script" | cut -d' ' -f2)
    if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: " "$dir/stderr"; then
        finding="sanitizer finding"
    elif [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
        finding="hang (no end after $((run_frames / 10 + 60)) s)"
    elif [ "$rc" -ge 128 ]; then
        finding="crash (signal $((rc - 128)))"
    elif [ "$rc" -ne 0 ]; then
        finding="failed run (exit $rc)"
    fi
    if [ -z "$finding" ]; then
        echo "ok $index $frames"
        return
    fi
    local keep="$out/index$index-seed$seed"
    rm -rf "$keep" && mkdir -p "$keep"
    cp "$script" "$dir/stdout" "$dir/stderr" "$keep/"
    printf '%q ' "${cmd[@]}" | sed "s|$dir/script.txt|script.txt|" >"$keep/command"
    echo "FOUND $index $frames $finding: $keep"
}
export -f make_script soak_run
export game work out run_frames seed0

echo "soak: $total frames over $indices build indices ($runs_per_index runs of $run_frames" \
    "frames each), $jobs at a time, seed $seed0, $build"
start=$(date +%s)
for ((index = 0; index < indices; ++index)); do
    for ((n = 0; n < runs_per_index; ++n)); do echo "$index $n"; done
done | xargs -P "$jobs" -L 1 bash -c 'soak_run "$0" "$1"' >"$work/results"

# Frames of the runs that ended cleanly; a run with a finding may have stopped anywhere.
played=$(awk '$1 == "ok" { f += $3 } END { print f + 0 }' "$work/results")
found=$(grep -c '^FOUND' "$work/results" || true)
grep '^FOUND' "$work/results" | sed 's/^FOUND /found: index /' || true
echo "soak: $played frames played without a finding in $(($(date +%s) - start)) s; $found findings"
[ "$found" -eq 0 ]
