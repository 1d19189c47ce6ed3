#!/usr/bin/env bash
# What a desktop and a packager check of the installed files: the desktop entry, the
# AppStream metainfo, the manual pages, the MIME package (compiled by the desktop's own
# tool, and matching the schema files), the completion script; and the command lines of
# both programs (--help, --version, an unknown option).
# usage: valida.sh DIST_DIR VEXMAR VEXMAR_CLI FIXTURES
set -euo pipefail
dist=$1 vexmar=$2 cli=$3 fixtures=$4
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

desktop-file-validate "$dist/io.github.vexmar.Vexmar.desktop" > "$tmp/d" 2>&1 || falha "desktop-file-validate: $(cat "$tmp/d")"
[ -s "$tmp/d" ] && falha "desktop-file-validate avisou: $(cat "$tmp/d")"
appstreamcli validate --no-net "$dist/io.github.vexmar.Vexmar.metainfo.xml" > "$tmp/a" 2>&1 ||
  falha "appstreamcli: $(cat "$tmp/a")"
grep -qE '^(E|W):' "$tmp/a" && falha "appstreamcli avisou: $(cat "$tmp/a")"
for pagina in vexmar vexmar-cli; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$dist/$pagina.1" > "$tmp/m" 2> "$tmp/e" || falha "man $pagina: $(cat "$tmp/e")"
  [ -s "$tmp/e" ] && falha "man --warnings $pagina: $(cat "$tmp/e")"
  grep -q "SINOPSE" "$tmp/m" || falha "man $pagina sem SINOPSE"
done
bash -n "$dist/vexmar-cli.bash" || falha "completion: erro de sintaxe"
# The completion offers the commands, and the shipped templates after --template.
completa() {
  bash -c "source '$dist/vexmar-cli.bash'; COMP_WORDS=($1); COMP_CWORD=\$(( \${#COMP_WORDS[@]} - 1 )); _vexmar_cli; echo \"\${COMPREPLY[*]}\""
}
[ "$(completa "vexmar-cli ch")" = "check" ] || falha "completion de comando: $(completa "vexmar-cli ch")"
completa "vexmar-cli ddl x.xml --template post" | grep -qw postgresql || falha "completion de --template"

# The MIME package as update-mime-database compiles it, and the types it gives files.
mkdir -p "$tmp/dados/mime/packages"
cp "$dist/io.github.vexmar.Vexmar.xml" "$tmp/dados/mime/packages/"
update-mime-database "$tmp/dados/mime" > "$tmp/u" 2>&1 || falha "update-mime-database: $(cat "$tmp/u")"
grep -q 'application/x-vexmar:\*\.vxd' "$tmp/dados/mime/globs" || falha "globs sem *.vxd"
grep -q ' MER application/x-vexmar+xml$' "$tmp/dados/mime/XMLnamespaces" || falha "XMLnamespaces sem a raiz MER"

# Command lines.
for p in "$vexmar" "$cli"; do
  nome=$(basename "$p")
  saida=$("$p" --version) || falha "$nome --version saiu com $?"
  [[ $saida =~ ^$nome\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || falha "$nome --version: '$saida'"
  "$p" --help > "$tmp/h" 2> "$tmp/he" || falha "$nome --help saiu com $?"
  grep -q "^uso: $nome" "$tmp/h" || falha "$nome --help sem uso na saída padrão"
  [ -s "$tmp/he" ] && falha "$nome --help escreveu na saída de erro"
  set +e
  "$p" --opcao-que-nao-existe > "$tmp/o" 2> "$tmp/oe"
  codigo=$?
  set -e
  [ "$codigo" -eq 2 ] || falha "$nome com opção desconhecida saiu com $codigo"
  [ -s "$tmp/o" ] && falha "$nome com opção desconhecida escreveu na saída padrão"
  [ -s "$tmp/oe" ] || falha "$nome com opção desconhecida não disse nada"
done
# Every command of the usage is in the manual page and in the completion.
for c in $("$cli" --help | sed -n 's/^ *\(uso: \)\?vexmar-cli \([a-z]\+\).*/\2/p' | sort -u); do
  grep -q "^\.B[R]\? \"\?$c\b" "$dist/vexmar-cli.1" || grep -q "^\.BR $c " "$dist/vexmar-cli.1" ||
    grep -q "^\.B $c " "$dist/vexmar-cli.1" || falha "vexmar-cli.1 sem o comando $c"
  grep -q "comandos=.*\b$c\b" "$dist/vexmar-cli.bash" || falha "completion sem o comando $c"
done

# The GUI refuses before any window: with no display at all it still answers.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$vexmar" --bad > /dev/null 2>&1 && falha "vexmar --bad sem display"

[ "$falhas" -eq 0 ] && echo "ok"
exit "$falhas"
