#!/usr/bin/env bash
# The whole run on a large generated company against Firebird's own client answering the same
# statements: how much of the run is the database's work, and what the program adds.
#
#   bench/run_bench.sh [PASTA] [ESCALA] [GRUPOS]
#
# PASTA keeps the generated database between runs (default /tmp/korvan-bench); ESCALA is the
# generator's size (default 100: tens of thousands of invoices a month); GRUPOS the record
# groups of the run (default 50,51,53,54,55; with 74 the inventory is that of 31/01/2024). The
# period is February 2024, the second of two generated months.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$PWD/build/bin"
pasta=${1:-/tmp/korvan-bench}
escala=${2:-100}
grupos=${3:-50,51,53,54,55}
banco="$pasta/KORVAN_ESCALA_$escala.FDB"
mkdir -p "$pasta"
inventario=()
[[ ,$grupos, == *,74,* ]] && inventario=(--inventario 31/01/2024)

cmake --build build --target korvan-sintegra korvan-gerar-banco statements_sql >/dev/null
if [[ ! -f $banco ]]; then
  echo "Gerando $banco (escala $escala, dois meses)..."
  /usr/bin/time -f "  %e s" "$bin/korvan-gerar-banco" --saida "$banco" --escala "$escala" \
    --meses 2 --inicio 01/2024 | tail -4
fi
printf '[KORVANEMPRESARIAL]\nDatabase=%s\nUser_Name=SYSDBA\nServerCharSet=WIN1252\n' "$banco" \
  >"$pasta/dbxconnections.ini"

echo
echo "korvan-sintegra, fevereiro de 2024, registros $grupos:"
for i in 1 2 3; do
  /usr/bin/time -f "  %e s, pico de memória %M KiB" "$bin/korvan-sintegra" \
    --config "$pasta/dbxconnections.ini" --saida "$pasta" --inicio 01/02/2024 --fim 29/02/2024 \
    --registros "$grupos" "${inventario[@]}" >"$pasta/resumo.txt"
done
grep -E "registro (50|54|60M|61 |74|75) |total" "$pasta/resumo.txt"

# isql-fb prints every row it reads, as the program formats every line it writes.
consultas=${grupos//,/ }
lista="10,11"
for g in $consultas; do lista+=",$g"; done
# The products: those moved in the period for 54 and 61R, unless the inventory lists them all.
if [[ ,$grupos, == *,74,* ]]; then
  lista+=",75I"
elif [[ ,$grupos, == *,54,* || ,$grupos, == *,61R,* ]]; then
  lista+=",75"
fi
"$bin/statements_sql" 01/02/2024 29/02/2024 "$lista" 31/01/2024 >"$pasta/consultas.sql"
echo
echo "isql-fb com as mesmas consultas ($lista), saída descartada:"
for i in 1 2 3; do
  /usr/bin/time -f "  %e s, pico de memória %M KiB" \
    isql-fb -q -ch WIN1252 -i "$pasta/consultas.sql" "$banco" >/dev/null
done
