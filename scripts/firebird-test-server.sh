#!/usr/bin/env bash
# A private Firebird server on 127.0.0.1 for the tests, with a password generated for this run,
# that touches nothing of the machine's own Firebird set-up.
#
#   firebird-test-server.sh iniciar PASTA   starts it and prints the "export ..." line that tells
#                                           the tests where it is (nothing when it cannot start)
#   firebird-test-server.sh parar PASTA     stops it (by the ids in its pid file) and removes PASTA
set -euo pipefail

acao=${1:?uso: $0 iniciar|parar PASTA}
pasta=${2:?uso: $0 iniciar|parar PASTA}
conf=$pasta/conf
trava=$pasta/trava
arquivo_pid=$trava/firebird.pid

aviso() { echo "servidor Firebird de teste: $*" >&2; }

porta_livre() {
  local p
  for p in $(shuf -i 20000-45000 -n 40); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

iniciar() {
  if [[ $(id -u) -ne 0 ]] || ! id firebird >/dev/null 2>&1 || [[ ! -x /usr/sbin/fbguard ]]; then
    aviso "precisa de root, do usuário firebird e de firebird3.0-server; testes pelo servidor serão pulados"
    return 0
  fi
  local fb
  fb=$(dirname "$(dpkg -L firebird3.0-server-core | grep '/intl$' | head -1)")
  mkdir -p "$conf/intl" "$trava" "$pasta/dados"
  cp "$fb"/intl/* "$conf/intl/"  # real copies: the server refuses a linked intl folder
  ln -sfn "$fb/lib" "$conf/lib"
  cp /etc/firebird/3.0/plugins.conf "$conf/"
  cp /var/lib/firebird/3.0/system/security3.fdb "$conf/"
  local porta senha
  porta=$(porta_livre) || { aviso "nenhuma porta livre"; return 0; }
  senha=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  printf 'RemoteServicePort = %s\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %s/security3.fdb\n' \
    "$porta" "$conf" >"$conf/firebird.conf"
  echo "create or alter user SYSDBA password '$senha' using plugin Srp; commit;" |
    FIREBIRD=$conf FIREBIRD_LOCK=$trava isql-fb -q -user SYSDBA "$conf/security3.fdb"
  chown -R firebird:firebird "$pasta"
  # The server writes its log there; an embedded run as root may have created it.
  if [[ -d /var/log/firebird ]]; then
    touch /var/log/firebird/firebird3.0.log
    chown firebird:firebird /var/log/firebird/firebird3.0.log
  fi
  setpriv --reuid=firebird --regid=firebird --init-groups \
    env FIREBIRD="$conf" FIREBIRD_LOCK="$trava" \
    /usr/sbin/fbguard -pidfile "$arquivo_pid" -daemon -forever
  for _ in $(seq 50); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      echo "export KORVAN_TESTE_FB_SERVIDOR=127.0.0.1/$porta KORVAN_TESTE_FB_SENHA=$senha" \
        "KORVAN_TESTE_FB_PASTA=$pasta/dados"
      return 0
    fi
    sleep 0.1
  done
  aviso "não respondeu na porta $porta"
  parar
}

# The guardian is the parent of the server whose id is in the pid file; stopping the guardian
# stops the server, which some starts leave to a KILL after a few seconds.
parar() {
  if [[ -f $arquivo_pid ]]; then
    local servidor guardiao
    servidor=$(cat "$arquivo_pid")
    guardiao=$(awk '{print $4}' "/proc/$servidor/stat" 2>/dev/null || true)
    if [[ -n $guardiao && $guardiao != 1 ]]; then kill -TERM "$guardiao" 2>/dev/null || true; fi
    kill -TERM "$servidor" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$servidor" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$servidor" 2>/dev/null || true
    if [[ -n $guardiao && $guardiao != 1 ]]; then kill -KILL "$guardiao" 2>/dev/null || true; fi
  fi
  rm -rf "$pasta"
}

case $acao in
  iniciar) iniciar ;;
  parar) parar ;;
  *) echo "uso: $0 iniciar|parar PASTA" >&2; exit 2 ;;
esac
