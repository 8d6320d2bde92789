#!/usr/bin/env bash
# Builds the game and runs every test: once in an optimised build (with the
# benchmarks built too), once under AddressSanitizer + UndefinedBehaviorSanitizer.
# Every phase runs even when one before it failed; the run ends with a summary
# of what failed and fails itself if anything did.
set -uo pipefail
cd "$(dirname "$0")/.."

failed=()
# Runs one phase; a failure is noted, not the end of the run.
phase() {
  local name="$1"
  shift
  echo "=== $name"
  if ! "$@"; then
    failed+=("$name")
    return 1
  fi
}
summary() {
  echo
  if [ ${#failed[@]} -eq 0 ]; then
    echo "=== Every phase passed."
    return 0
  fi
  echo "=== Failed:"
  printf '  - %s\n' "${failed[@]}"
  return 1
}

# The include layers first: a header included from a layer above fails the run.
phase "include layers (tools/check-layers.sh)" bash tools/check-layers.sh
bash tools/install-deps.sh || { echo "The packages the build needs could not be installed." >&2; exit 1; }

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Keep the tests away from the real settings of whoever runs them.
export XDG_CONFIG_HOME="$(mktemp -d)"

# A private sound server with a null sink gives the game an audio output, so that the
# real wave and music devices are tested too. Its own runtime folder keeps it
# apart from any desktop sound server; as root it runs with a warning. Like a
# desktop's, it asks for real-time priority for its sink (granted where the
# machine allows it, as it does for root).
SOUND_DIR="$(mktemp -d)"
SOUND_PID=""
cleanup() {
  if [ -n "$SOUND_PID" ]; then
    kill "$SOUND_PID" 2>/dev/null || true
    wait "$SOUND_PID" 2>/dev/null || true
  fi
  rm -rf "$XDG_CONFIG_HOME" "$SOUND_DIR"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$SOUND_DIR" PULSE_RUNTIME_PATH="$SOUND_DIR/pulse" PULSE_SERVER="unix:$SOUND_DIR/native"
HOME="$SOUND_DIR" pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
  --realtime=yes --high-priority=yes --no-cpu-limit=yes --log-target="file:$SOUND_DIR/server.log" \
  --load="module-null-sink sink_name=tests" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$SOUND_DIR/native" &
SOUND_PID=$!
for _ in $(seq 100); do
  [ -S "$SOUND_DIR/native" ] && break
  kill -0 "$SOUND_PID" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$SOUND_DIR/native" ]; then
  echo "The test sound server did not start:" >&2
  cat "$SOUND_DIR/server.log" >&2 || true
  failed+=("the test sound server did not start: no tests ran")
  summary
  exit 1
fi
# Nothing keeps the null sink awake: like a real output, it sleeps while no
# stream plays, and the game's own output stream must keep it going.
# The tests of the real audio devices fail instead of skipping without an output.
export BRIM_REQUIRE_AUDIO=1

if phase "optimised build" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_BENCHMARKS=ON &&
  phase "optimised build" cmake --build build -j "$jobs"; then
  phase "optimised build: ctest" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
  # CTest runs each unit test in a process of its own; once more all in one
  # process, so that a test leaving state behind for the next one fails too.
  # (The tests on the real audio output measure time as it is heard and run
  # alone under CTest.)
  phase "optimised build: unit tests in one process" build/tests/unit_tests --gtest_filter='-Real*' --gtest_brief=1
else
  failed+=("optimised build: its tests did not run")
fi

if phase "sanitizer build" cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRIM_SANITIZE=ON -DBRIM_BENCHMARKS=OFF &&
  phase "sanitizer build" cmake --build build-asan -j "$jobs"; then
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    phase "sanitizer build: ctest" ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600
else
  failed+=("sanitizer build: its tests did not run")
fi

summary
