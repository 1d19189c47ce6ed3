# Shared by ./run, ./test and ./bench: configure and build one tree.
# usage: build_tree DIR BUILD_TYPE [extra cmake args...]
# Builds with VEXMAR_JOBS jobs (default: one per core).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vexmar-ccache}"

build_tree() {
  local dir="$1" type="$2"; shift 2
  # Configuring again is quick when nothing changed, and applies the options asked for.
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "${VEXMAR_JOBS:-$(nproc)}"
}
