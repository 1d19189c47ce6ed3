#!/usr/bin/env bash
# The Debian package, as `cpack -G DEB` makes it from this build tree: its control data
# declares the libraries and fonts the programs need, and unpacked into a scratch root it
# holds every installed file and both programs run from there.
# usage: pacote.sh BUILD_DIR CPACK
set -euo pipefail
build=$1 cpack=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

(cd "$build" && "$cpack" -G DEB -B "$tmp/saida" > "$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(ls "$tmp"/saida/vexmar_*_amd64.deb)
dpkg-deb -f "$deb" Depends > "$tmp/depends"
for d in libqt6widgets6 libqt6svg6 libpugixml1v5 libxslt1.1 fonts-wine qt6-qpa-plugins; do
  grep -q "$d" "$tmp/depends" || falha "Depends sem $d: $(cat "$tmp/depends")"
done
dpkg -x "$deb" "$tmp/raiz"
for f in usr/bin/vexmar usr/bin/vexmar-cli \
  usr/share/applications/io.github.vexmar.Vexmar.desktop \
  usr/share/metainfo/io.github.vexmar.Vexmar.metainfo.xml \
  usr/share/mime/packages/io.github.vexmar.Vexmar.xml \
  usr/share/icons/hicolor/scalable/apps/io.github.vexmar.Vexmar.svg \
  usr/share/icons/hicolor/48x48/apps/io.github.vexmar.Vexmar.png \
  usr/share/icons/hicolor/256x256/apps/io.github.vexmar.Vexmar.png \
  usr/share/man/man1/vexmar.1.gz usr/share/man/man1/vexmar-cli.1.gz \
  usr/share/bash-completion/completions/vexmar-cli \
  usr/share/vexmar/Vexmar.xsl usr/share/vexmar/templates/postgresql.xml usr/share/vexmar/templates/mariadb.xml; do
  [ -s "$tmp/raiz/$f" ] || falha "falta $f"
done
# The icon's bitmap has the size its folder says.
file "$tmp/raiz/usr/share/icons/hicolor/48x48/apps/io.github.vexmar.Vexmar.png" | grep -q "48 x 48" ||
  falha "ícone 48x48 de outro tamanho"
for p in vexmar vexmar-cli; do
  saida=$("$tmp/raiz/usr/bin/$p" --version) || falha "$p --version do pacote saiu com $?"
  [[ $saida =~ ^$p\ [0-9] ]] || falha "$p --version do pacote: '$saida'"
done
# The stylesheet transforms a schema as the built-in one does.
xsltproc "$tmp/raiz/usr/share/vexmar/Vexmar.xsl" "$(dirname "$0")/../fixtures/esquemas/logico.xml" > "$tmp/pagina.html" ||
  falha "xsltproc com a folha instalada"
grep -qi "<html" "$tmp/pagina.html" || falha "a folha instalada não deu uma página"

[ "$falhas" -eq 0 ] && echo "ok: $(basename "$deb")"
exit "$falhas"
