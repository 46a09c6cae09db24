#!/usr/bin/env bash
# Builds the programs and prepares the demo company: an ERP database with three months of
# movement (January to March 2024) opened by the embedded engine, and the dbxconnections.ini
# that points the programs at it. Both are made only when missing.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

bin="$PWD/build/bin"
banco="$bin/dados/KORVAN_DEMO.FDB"
if [[ ! -f $banco ]]; then
  mkdir -p "$(dirname "$banco")"
  echo "Criando o banco de demonstração em $banco"
  "$bin/korvan-gerar-banco" --saida "$banco" --meses 3 --inicio 01/2024
fi
ini="$bin/dbxconnections.ini"
if [[ ! -f $ini ]]; then
  cat >"$ini" <<INI
; Conexão com o banco de dados do ERP.
; Database: o caminho do arquivo (aberto pelo motor embutido, sem servidor) ou
; servidor[/porta]:caminho para um servidor Firebird; neste caso informe a senha em Password.
[KORVANEMPRESARIAL]
DriverName=Firebird
Database=$banco
User_Name=SYSDBA
Password=
SQLDialect=3
ServerCharSet=WIN1252
INI
  echo "Configuração da conexão criada em $ini"
fi
echo
echo "Banco de demonstração pronto (movimento de 01/01/2024 a 31/03/2024)."
echo "A geração do arquivo SINTEGRA pela linha de comando chega com o programa korvan-sintegra"
echo "(ainda em construção)."
