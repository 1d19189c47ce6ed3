#!/usr/bin/env bash
# Whole-process opening of generated schema files: `vexmar-cli info` on the XML and the
# binary form against the bare parse of the same XML (vexmar-so-pugixml), all in one run,
# with the peak resident memory of each process (GNU time).
#   bench/abrir.sh [BUILD] [REPETICOES] [FORMA:OBJETOS...]
# BUILD is an optimised tree with the benchmarks (default build/release), REPETICOES the
# runs of each measure (default 5; the median is shown). Without counts: pares:2000,
# pares:20000 and pares:100000. Memory per object is the growth of the peak from one
# count to the next, divided by the objects added.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build/release}"
reps="${2:-5}"
shift $(($# > 2 ? 2 : $#))
formas=("$@")
[ ${#formas[@]} -gt 0 ] || formas=(pares:2000 pares:20000 pares:100000)
export QT_QPA_PLATFORM=offscreen
pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
"$build/bench/vexmar-esquemas" "$pasta" "${formas[@]}" 2> >(grep -v XDG_RUNTIME_DIR >&2)
cli="$build/src/cli/vexmar-cli"
piso="$build/bench/vexmar-so-pugixml"

# Median wall seconds and median peak KiB of REPETICOES runs of the command.
mede() {
  local tempos=() picos=() i inicio fim
  for ((i = 0; i < reps; i++)); do
    inicio=$(date +%s%N)
    /usr/bin/time -o "$pasta/pico" -f '%M' "$@" >/dev/null 2>&1
    fim=$(date +%s%N)
    tempos+=("$(awk -v a="$inicio" -v b="$fim" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')")
    picos+=("$(tail -1 "$pasta/pico")")
  done
  local t m
  t=$(printf '%s\n' "${tempos[@]}" | sort -g | sed -n "$(((reps + 1) / 2))p")
  m=$(printf '%s\n' "${picos[@]}" | sort -g | sed -n "$(((reps + 1) / 2))p")
  echo "$t $m"
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $reps runs each, medians"
printf '%-16s %8s %8s %8s %8s %8s %7s %9s %9s %9s\n' esquema objetos piso_s xml_s vxd_s \
  xml/piso vxd/xml piso_MiB xml_MiB vxd_MiB
anterior=""
for f in "${formas[@]}"; do
  nome="${f%%:*}_${f#*:}"
  objetos=$("$cli" info "$pasta/$nome.xml" 2>/dev/null | tr -d '\r' | sed -n 's/^Objetos: //p')
  read -r tp mp < <(mede "$piso" "$pasta/$nome.xml")
  read -r tx mx < <(mede "$cli" info "$pasta/$nome.xml")
  read -r tv mv < <(mede "$cli" info "$pasta/$nome.vxd")
  awk -v n="$nome" -v o="$objetos" -v tp="$tp" -v tx="$tx" -v tv="$tv" -v mp="$mp" -v mx="$mx" -v mv="$mv" \
    'BEGIN { printf "%-16s %8d %8.3f %8.3f %8.3f %7.2fx %7.2f %9.1f %9.1f %9.1f\n", n, o, tp, tx, tv,
             (tp > 0 ? tx / tp : 0), (tx > 0 ? tv / tx : 0), mp / 1024, mx / 1024, mv / 1024 }'
  if [ -n "$anterior" ]; then
    read -r o0 mx0 mv0 <<<"$anterior"
    awk -v o0="$o0" -v o="$objetos" -v a="$mx0" -v b="$mx" -v c="$mv0" -v d="$mv" \
      'BEGIN { if (o > o0) printf "  per object from %d to %d objects: XML %.2f KiB, .vxd %.2f KiB\n",
               o0, o, (b - a) / (o - o0), (d - c) / (o - o0) }'
  fi
  anterior="$objetos $mx $mv"
done
