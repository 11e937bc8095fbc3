#!/usr/bin/env bash
# Tobrin: set-up, build, test and demo in one place.
#   ./tobrin.sh deps      install the Debian packages (idempotent)
#   ./tobrin.sh build     build the test configuration (sanitizers) and the release one
#   ./tobrin.sh test      deps + build + every test (what CI runs)
#   ./tobrin.sh demo      deps + build, then a server with three bots, the lobby and the client
#   ./tobrin.sh fuzz [target] [seconds]   build the fuzz targets with clang/libFuzzer and run them
#   ./tobrin.sh bench [--settle S] [--window S]   the waiting client's footprint against a bare window
set -euo pipefail
CALLER_DIR=$(pwd)
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}
TEST_DIR=${TOBRIN_TEST_BUILD:-$ROOT/build/test}
RELEASE_DIR=${TOBRIN_RELEASE_BUILD:-$ROOT/build/release}

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
  libx11-dev libxcb1-dev
  fonts-arphic-uming fonts-arphic-ukai fonts-wqy-microhei
  xvfb xauth x11-utils xdotool imagemagick microsocks openbox wmctrl
)

# Qt wants a private runtime folder and says so at every start without one (a build machine, a
# container, a login without a desktop session): the programs get one for this run.
# Made where the caller's TMPDIR says, read from the caller's folder: the commands change folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_parent=${TMPDIR:-/tmp}
  case $runtime_parent in
    /*) ;;
    *) runtime_parent=$CALLER_DIR/$runtime_parent ;;
  esac
  XDG_RUNTIME_DIR=$(mktemp -d "$runtime_parent/tobrin-runtime.XXXXXX")
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

cmd_deps() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "deps: all ${#PACKAGES[@]} packages present"
    return 0
  fi
  echo "deps: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

configure() {
  local dir=$1 type=$2 sanitize=$3
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
      -DTOBRIN_SANITIZE="$sanitize" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  fi
}

cmd_build_test() {
  configure "$TEST_DIR" Debug ON
  cmake --build "$TEST_DIR" -j "$JOBS"
}

cmd_build_release() {
  configure "$RELEASE_DIR" RelWithDebInfo OFF
  cmake --build "$RELEASE_DIR" -j "$JOBS"
}

cmd_build() {
  cmd_build_test
  cmd_build_release
}

cmd_test() {
  cmd_deps
  cmd_build_test
  cd "$TEST_DIR"
  ctest --output-on-failure -j "$JOBS" --timeout 600 "$@"
}

cmd_demo() {
  cmd_deps
  configure "$RELEASE_DIR" RelWithDebInfo OFF
  cmake --build "$RELEASE_DIR" -j "$JOBS" --target tobrin_programs
  "$ROOT/tools/demo.sh" "$RELEASE_DIR" "$@"
}

cmd_fuzz() {
  local dir=$ROOT/build/fuzz only=${1:-} secs=${2:-60}
  # Optimised, sanitizers on: an input costs about half of what it costs unoptimised. Set at every
  # run, so a folder configured before takes it too.
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOBRIN_SANITIZE=ON -DTOBRIN_LIBFUZZER=ON >/dev/null
  cmake --build "$dir" -j "$JOBS" --target fuzz_all
  # What the test build's replays run with, as the build wrote it; the engine keeps what it adds
  # to a corpus, and what it finds, in the build folder, never among the seeds.
  # shellcheck source=/dev/null
  . "$dir/test-env.sh"
  local ran=0 failed=() f name
  for f in "$dir"/bin/fuzz_*; do
    [ -x "$f" ] || continue
    name=${f##*/fuzz_}
    if [ -n "$only" ] && [ "$name" != "$only" ]; then continue; fi
    mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
    echo "== fuzz_$name for ${secs}s"
    ran=$((ran + 1))
    "$f" -max_total_time="$secs" -artifact_prefix="$dir/findings/$name/" \
      "$dir/corpus/$name" "$ROOT/fuzz/corpus/$name" || failed+=("$name")
  done
  if [ "$ran" -eq 0 ]; then
    echo "fuzz: no target ${only:+named $only }in $dir/bin" >&2
    return 1
  fi
  if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: ${failed[*]} failed (inputs in $dir/findings/)" >&2
    return 1
  fi
  echo "fuzz: $ran target(s) ran ${secs}s each, nothing found"
}

cmd_bench() {
  cmd_deps
  configure "$RELEASE_DIR" RelWithDebInfo OFF
  cmake --build "$RELEASE_DIR" -j "$JOBS" --target footprint_bench
  # Its own X display of a size larger than the table, as the players' screens are.
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$RELEASE_DIR/bin/footprint_bench" "$@"
}

case "${1:-}" in
  deps) cmd_deps ;;
  build) cmd_deps; cmd_build ;;
  test) shift; cmd_test "$@" ;;
  demo) shift; cmd_demo "$@" ;;
  fuzz) shift; cmd_fuzz "$@" ;;
  bench) shift; cmd_bench "$@" ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
