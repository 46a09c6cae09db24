#!/usr/bin/env bash
# The program's main job on the demo company: builds everything, prepares an ERP database
# with the last three complete months of movement (opened by the embedded engine, no server)
# and the dbxconnections.ini that points the programs at it, then generates the SINTEGRA file
# of the last complete month with every record group, the inventory of the day before it
# began included, with the command line and prints where it is and what it holds.
#
#   ./run.sh        generate the file of the last complete month
#   ./run.sh gui    open the window on the demo database instead
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

bin="$PWD/build/bin"
dados="$bin/dados"
banco="$dados/KORVAN_DEMO.FDB"

# The demo movement covers the three months before the current one; a database made in an
# earlier month is made again, so that the last complete month always has its movement.
primeiro_do_mes=$(date +%Y-%m-01)
inicio_banco=$(date -d "$primeiro_do_mes -3 month" +%m/%Y)
if [[ ! -f $banco || "$(cat "$dados/periodo" 2>/dev/null)" != "$inicio_banco" ]]; then
  mkdir -p "$dados"
  echo "Criando o banco de demonstração em $banco (três meses a partir de $inicio_banco)"
  "$bin/korvan-gerar-banco" --saida "$banco" --meses 3 --inicio "$inicio_banco" --substituir
  echo "$inicio_banco" >"$dados/periodo"
fi

ini="$bin/dbxconnections.ini"
if [[ ! -f $ini ]]; then
  cat >"$ini" <<INI
; Conexão com o banco de dados do ERP.
; Database: o caminho do arquivo (aberto pelo motor embutido, sem servidor) ou
; servidor[/porta]:caminho para um servidor Firebird; neste caso informe a senha em Password.
; ConnectTimeout: segundos de espera pela conexão com o servidor (padrão 30).
; ResponseTimeout: segundos de espera pela resposta do servidor durante a geração (padrão 300);
; passado esse tempo a geração para e diz qual servidor não respondeu. 0 é sem limite.
[KORVANEMPRESARIAL]
DriverName=Firebird
Database=$banco
User_Name=SYSDBA
Password=
SQLDialect=3
ServerCharSet=WIN1252
ConnectTimeout=30
ResponseTimeout=300
INI
  echo "Configuração da conexão criada em $ini"
fi

if [[ ${1:-} == gui ]]; then
  exec "$bin/KorvanSintegra"
fi

inicio=$(date -d "$primeiro_do_mes -1 month" +%d/%m/%Y)
fim=$(date -d "$primeiro_do_mes -1 day" +%d/%m/%Y)
# The stock as it stood when the month began: the last day of the month before it.
inventario=$(date -d "$primeiro_do_mes -1 month -1 day" +%d/%m/%Y)
echo
echo "Gerando o arquivo SINTEGRA de $inicio a $fim (inventário de $inventario):"
"$bin/korvan-sintegra" --inicio "$inicio" --fim "$fim" --inventario "$inventario" \
  --registros 50,51,53,54,55,60M,60A,60I,60D,60R,61,61R,74
