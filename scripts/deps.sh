#!/usr/bin/env bash
# Installs, once, every Debian package the build, the program and the tests need.
# Re-running it when everything is present costs one dpkg query.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libpugixml-dev libjpeg62-turbo-dev libxslt1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  postgresql-15 libpq-dev
  mariadb-server libmariadb-dev
  libgraphviz-dev libpg-query-dev libsecret-1-dev
  desktop-file-utils appstream man-db dpkg-dev shared-mime-info file
  # A session bus and a keyring of the tests' own, for the kept connection passwords.
  dbus-daemon gnome-keyring
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-wine
  qt6-translations-l10n
  xvfb xauth imagemagick xdotool
  fp-compiler
  unrtf xsltproc librsvg2-bin poppler-utils
)

# Extra packages may be asked for on the command line (the fuzzing script's compiler).
[ $# -gt 0 ] && PACKAGES=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

# Real applications' published schemas, imported by the tests: PowerDNS ships one per
# engine. They are taken out of their Debian packages into build/dados, not installed: the
# packages would bring a DNS server along, enabled at the next boot.
ESQUEMAS_DE_APLICACOES=(pdns-backend-sqlite3 pdns-backend-pgsql pdns-backend-mysql)
extrai_esquemas() {
  [ $# -gt 0 ] && return 0 # asked for other packages only
  local destino falta=() tmp
  destino="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/dados"
  for p in "${ESQUEMAS_DE_APLICACOES[@]}"; do
    [ -d "$destino/usr/share/$p" ] || falta+=("$p")
  done
  [ ${#falta[@]} -eq 0 ] && return 0
  mkdir -p "$destino"
  tmp=$(mktemp -d)
  chmod 755 "$tmp" # apt's own user fetches into it
  (cd "$tmp" && apt-get -q download "${falta[@]}")
  for d in "$tmp"/*.deb; do dpkg -x "$d" "$destino"; done
  rm -rf "$tmp"
}

if [ ${#missing[@]} -eq 0 ]; then
  extrai_esquemas "$@"
  exit 0
fi

echo "Instalando pacotes ausentes: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "É preciso ser root (ou ter sudo) para instalar: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
APT=(-o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get "${APT[@]}" update -q

# The tests start PostgreSQL servers of their own. Installing the server package would
# also create a system cluster and start it on port 5432: postgresql-common goes first,
# and the creation of that cluster is switched off for the install; the configuration
# file is put back as it was afterwards.
if printf '%s\n' "${missing[@]}" | grep -qx 'postgresql-[0-9]*'; then
  $SUDO apt-get "${APT[@]}" install -y -q --no-install-recommends postgresql-common
  conf=/etc/postgresql-common/createcluster.conf
  $SUDO cp -p "$conf" "$conf.vexmar"
  trap '$SUDO mv -f "$conf.vexmar" "$conf"' EXIT
  $SUDO pg_conftool "$conf" set create_main_cluster false
fi
# Server packages (MariaDB, and PowerDNS under the schema packages the tests read) start
# their services on install where they can: the tests start their own servers and need
# none of the system's, so no service is started by this install when nothing else says.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod 755 /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d; if [ -e "${conf:-}.vexmar" ]; then $SUDO mv -f "$conf.vexmar" "$conf"; fi' EXIT
fi
$SUDO apt-get "${APT[@]}" install -y -q --no-install-recommends "${missing[@]}"
extrai_esquemas "$@"
