#!/usr/bin/env bash
# Takes the reserved words of each engine from the engine itself and stores them in the
# shipped template made for it (the PalavrasReservadas element of templates/*.xml):
#   SQLite      sqlite3_keyword_name() of the installed library (every keyword)
#   PostgreSQL  pg_get_keywords(), the words that are no plain column or table name
#               (reserved, and those that may only name a function or a type)
#   MariaDB     information_schema.KEYWORDS (every keyword)
# The servers run in temporary folders, on a socket only, and stop at the end. Run as
# root, they run as the accounts their Debian packages create.
# usage: scripts/palavras-reservadas.sh   (needs the packages of scripts/deps.sh)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TMP="$(mktemp -d)"
PG_PID="" MDB_PID=""
cleanup() {
  [ -n "$PG_PID" ] && kill -INT "$PG_PID" 2>/dev/null && wait "$PG_PID" 2>/dev/null || true
  [ -n "$MDB_PID" ] && kill -TERM "$MDB_PID" 2>/dev/null && wait "$MDB_PID" 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT
chmod 755 "$TMP"

# The prefix that runs a command as an account when root (nothing otherwise); a plain
# command in the background, so that $! is the server itself.
conta() { [ "$(id -u)" -eq 0 ] && echo "setpriv --reuid=$1 --regid=$1 --init-groups" || true; }
AS_PG=($(conta postgres)) AS_MDB=($(conta mysql))

# SQLite
cat >"$TMP/kw.c" <<'EOF'
#include <sqlite3.h>
#include <stdio.h>
int main(void) {
  for (int i = 0; i < sqlite3_keyword_count(); ++i) {
    const char* p; int n;
    sqlite3_keyword_name(i, &p, &n);
    printf("%.*s\n", n, p);
  }
  return 0;
}
EOF
cc -o "$TMP/kw" "$TMP/kw.c" -lsqlite3
"$TMP/kw" | tr a-z A-Z | sort -u >"$TMP/sqlite.txt"

# PostgreSQL
PGBIN="$(pg_config --bindir)"
mkdir "$TMP/pg"; [ "$(id -u)" -eq 0 ] && chown postgres: "$TMP/pg"
"${AS_PG[@]}" "$PGBIN/initdb" -D "$TMP/pg/dados" -U vexmar --auth=trust --no-sync -E UTF8 --no-locale >/dev/null
"${AS_PG[@]}" "$PGBIN/postgres" -D "$TMP/pg/dados" -k "$TMP/pg" -c listen_addresses= -F >"$TMP/pg.log" 2>&1 &
PG_PID=$!
for _ in $(seq 100); do pg_isready -q -h "$TMP/pg" -U vexmar && break; sleep 0.2; done
psql -h "$TMP/pg" -U vexmar -d postgres -XAt \
  -c "SELECT upper(word) FROM pg_get_keywords() WHERE catcode IN ('R', 'T') ORDER BY 1" | sort -u >"$TMP/postgresql.txt"

# MariaDB
mkdir "$TMP/mdb"; [ "$(id -u)" -eq 0 ] && chown mysql: "$TMP/mdb"
"${AS_MDB[@]}" mariadb-install-db --no-defaults --datadir="$TMP/mdb/dados" --tmpdir="$TMP/mdb" --auth-root-authentication-method=normal \
  --skip-test-db >/dev/null
"${AS_MDB[@]}" mariadbd --no-defaults --datadir="$TMP/mdb/dados" --tmpdir="$TMP/mdb" --socket="$TMP/mdb/sock" --skip-networking \
  --pid-file="$TMP/mdb/pid" >"$TMP/mdb.log" 2>&1 &
MDB_PID=$!
for _ in $(seq 100); do [ -S "$TMP/mdb/sock" ] && mariadb --no-defaults -S "$TMP/mdb/sock" -uroot -e 'SELECT 1' >/dev/null 2>&1 && break; sleep 0.2; done
mariadb --no-defaults -S "$TMP/mdb/sock" -uroot -N -B -e "SELECT upper(WORD) FROM information_schema.KEYWORDS" \
  | sort -u >"$TMP/mariadb.txt"

for motor in sqlite postgresql mariadb; do
  [ -s "$TMP/$motor.txt" ] || { echo "no words from $motor" >&2; exit 1; }
  python3 - "$ROOT/templates/$motor.xml" "$TMP/$motor.txt" <<'EOF'
import re, sys
caminho, lista = sys.argv[1], sys.argv[2]
# Words only: MariaDB lists its operators ("<=>", "&&") among its keywords.
palavras = [p for p in open(lista).read().split() if re.fullmatch(r"[A-Z_][A-Z0-9_]*", p)]
texto = open(caminho, encoding="latin-1").read()
elemento = "<PalavrasReservadas>" + " ".join(palavras) + "</PalavrasReservadas>"
if "<PalavrasReservadas>" in texto:
    texto = re.sub(r"<PalavrasReservadas>.*?</PalavrasReservadas>", elemento, texto, flags=re.S)
else:
    texto = re.sub(r"(\r?\n)(\s*)</DDL>", lambda m: m.group(1) + m.group(2) + "  " + elemento + m.group(1) + m.group(2) + "</DDL>", texto, count=1)
open(caminho, "w", encoding="latin-1", newline="").write(texto)
print(f"{caminho}: {len(palavras)} words")
EOF
done
