#!/usr/bin/env bash
# What a run costs against what its period holds, and whether it grows with the history.
#
#   bench/period_bench.sh [PASTA] [ESCALA] [MESES]
#
# KORVAN_BIN, when set, is the folder of the programs to measure (a copy of an earlier build,
# to set two versions side by side); otherwise build/bin, brought up to date first.
# Two databases made by the generator at the same ESCALA (default 30: about 15,000 invoices
# and 75,000 sale items a month) and kept in PASTA between runs (default /tmp/korvan-periodos):
#   - HISTORICO: MESES months of movement (default 24) from 01/2023;
#   - UM_MES: only the last of those months (same size of month, rows of its own).
# For each case the script prints the median of 3 runs of the command line (wall time and peak
# memory, /usr/bin/time -f "%e %M") beside the median of 3 raw reads of the same period, and
# their ratio:
#   - the last month in UM_MES, then the last 1, 3 and 12 months in HISTORICO (one file each);
#   - with the command line's default groups (50,54) and with every group and the inventory
#     of the day before the period.
# Then the start-up (the command line opening the database and reading the company's name and
# responsible, then refusing a period that ends before it starts), in both databases, and last
# the steps of the run with every group and the inventory on the month of UM_MES (run_steps,
# median of 3 per step).
#
# The raw read: isql-fb printing, to /dev/null, every column of every source row of the period,
# each table once: the invoices of purchases by movement date, the authorisation returns of
# sales by their date with the sales, the discarded sales (by order number) and the items of
# each; for every group also the point of sale returns by date with their coupons and items,
# the fiscal printers' reductions, totals and items by their date, every GNRE form (the run
# reads them all), and for the inventory the items of purchases and sales up to its day. The
# tables of the period are read through their date indexes, the rows that hang from them
# through their keys (the joins carry "+ 0" so that the period drives), and nothing else is
# joined. The registers the rows point to (products, parties, addresses, cities, states, tax
# codes, units) are read whole. The plans of the raw read are written to PASTA/leitura-*.plano.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${KORVAN_BIN:-$PWD/build/bin}
pasta=${1:-/tmp/korvan-periodos}
escala=${2:-30}
meses=${3:-24}
mkdir -p "$pasta"

[[ -n ${KORVAN_BIN:-} ]] ||
  cmake --build build --target korvan-sintegra korvan-gerar-banco run_steps >/dev/null

# The last month generated, as MM/AAAA, and the first day of the month after the history.
ultimo_mes=$(date -d "2023-01-01 +$((meses - 1)) month" +%m/%Y)
fim_historico=$(date -d "2023-01-01 +$meses month" +%F)
gerar() {  # banco meses inicio
  if [[ ! -f $1 ]]; then
    echo "Gerando $(basename "$1") (escala $escala, $2 meses desde $3)..."
    /usr/bin/time -f "  %e s" "$bin/korvan-gerar-banco" --saida "$1" --escala "$escala" \
      --meses "$2" --inicio "$3" | tail -3
  fi
}
historico="$pasta/HISTORICO_${escala}_${meses}.FDB"
um_mes="$pasta/UM_MES_${escala}_${ultimo_mes/\//_}.FDB"
gerar "$historico" "$meses" 01/2023
gerar "$um_mes" 1 "$ultimo_mes"

ini() {  # banco -> the settings file that points to it
  local arquivo="$pasta/$(basename "$1" .FDB).ini"
  printf '[KORVANEMPRESARIAL]\nDatabase=%s\nUser_Name=SYSDBA\nServerCharSet=WIN1252\n' "$1" \
    >"$arquivo"
  echo "$arquivo"
}

# The median of three "segundos kib" lines of /usr/bin/time.
mediana() { sort -n | sed -n 2p; }

# Three runs of a command; prints "segundos kib" of the median time. A failed run stops the
# bench with its error.
medir() {
  local tempos=()
  for _ in 1 2 3; do
    if ! /usr/bin/time -f "%e %M" -o "$pasta/tempo" "$@" >/dev/null 2>"$pasta/erros"; then
      echo "Falhou: $*" >&2
      cat "$pasta/erros" "$pasta/tempo" >&2
      return 1
    fi
    tempos+=("$(tail -1 "$pasta/tempo")")
  done
  printf '%s\n' "${tempos[@]}" | mediana
}

# The raw read of a period [de, ate) as an isql-fb script; `tudo` adds the other groups and
# the inventory of the day before `de`.
leitura_bruta() {  # de ate tudo
  local de="CAST('$1' AS DATE)" ate="CAST('$2' AS DATE)"
  cat <<SQL
SELECT NE.* FROM EMP_ENTRADA NE WHERE NE.NFE_DTMOVIMENTO >= $de AND NE.NFE_DTMOVIMENTO < $ate;
SELECT NEI.* FROM EMP_ENTRADA NE JOIN EMP_ENTRADAI NEI ON NEI.NFEI_NFE_ID = NE.NFE_ID + 0
 WHERE NE.NFE_DTMOVIMENTO >= $de AND NE.NFE_DTMOVIMENTO < $ate;
SELECT RET.* FROM EMP_NFS_RETORNO RET
 WHERE RET.NFSR_DATA_AUTORIZACAO >= $de AND RET.NFSR_DATA_AUTORIZACAO < $ate;
SELECT NS.* FROM EMP_NFS_RETORNO RET JOIN EMP_NFS NS ON NS.NFS_ID = RET.NFSR_FKNFS_ID + 0
 WHERE RET.NFSR_DATA_AUTORIZACAO >= $de AND RET.NFSR_DATA_AUTORIZACAO < $ate;
SELECT NSI.* FROM EMP_NFS_RETORNO RET JOIN EMP_NFSI NSI ON NSI.NFSI_NFS_ID = RET.NFSR_FKNFS_ID + 0
 WHERE RET.NFSR_DATA_AUTORIZACAO >= $de AND RET.NFSR_DATA_AUTORIZACAO < $ate;
SELECT NSC.* FROM EMP_NFS_RETORNO RET
  JOIN EMP_NFSLX NSC ON NSC.NFS_PED_NUMERO = RET.NFSR_PED_NUMERO + 0
 WHERE RET.NFSR_DATA_AUTORIZACAO >= $de AND RET.NFSR_DATA_AUTORIZACAO < $ate;
SELECT NSCI.* FROM EMP_NFS_RETORNO RET
  JOIN EMP_NFSLX NSC ON NSC.NFS_PED_NUMERO = RET.NFSR_PED_NUMERO + 0
  JOIN EMP_NFSLXI NSCI ON NSCI.NFSI_NFS_ID = NSC.NFS_ID + 0
 WHERE RET.NFSR_DATA_AUTORIZACAO >= $de AND RET.NFSR_DATA_AUTORIZACAO < $ate;
SELECT * FROM EMP_PRODUTO; SELECT * FROM EMP_ICMS; SELECT * FROM EMP_PRODUTO_UNDMEDIDA;
SELECT * FROM ENT; SELECT * FROM ENT_DOC; SELECT * FROM ENT_END; SELECT * FROM CID;
SELECT * FROM UF;
SQL
  [[ $3 == tudo ]] || return 0
  cat <<SQL
SELECT PR.* FROM EMP_PDV_RETORNO PR
 WHERE PR.PDVR_DATA_AUTORIZACAO >= $de AND PR.PDVR_DATA_AUTORIZACAO < $ate;
SELECT PDV.* FROM EMP_PDV_RETORNO PR JOIN EMP_PDV PDV ON PDV.PDV_ID = PR.PDVR_FKPDV_ID + 0
 WHERE PR.PDVR_DATA_AUTORIZACAO >= $de AND PR.PDVR_DATA_AUTORIZACAO < $ate;
SELECT PDVI.* FROM EMP_PDV_RETORNO PR JOIN EMP_PDVI PDVI ON PDVI.PDVI_PDV_ID = PR.PDVR_FKPDV_ID + 0
 WHERE PR.PDVR_DATA_AUTORIZACAO >= $de AND PR.PDVR_DATA_AUTORIZACAO < $ate;
SELECT * FROM EMP_ECF_MODELO WHERE ECFM_DATA_EMISSAO >= $de AND ECFM_DATA_EMISSAO < $ate;
SELECT * FROM EMP_ECF_ANALITICO WHERE ECFA_DATA_EMISSAO >= $de AND ECFA_DATA_EMISSAO < $ate;
SELECT * FROM EMP_ECF_ITENS WHERE ECFI_DATA_EMISSAO >= $de AND ECFI_DATA_EMISSAO < $ate;
SELECT * FROM EMP_GNRE;
SELECT NEI.* FROM EMP_ENTRADA NE JOIN EMP_ENTRADAI NEI ON NEI.NFEI_NFE_ID = NE.NFE_ID + 0
 WHERE NE.NFE_DTMOVIMENTO < $de;
SELECT NSI.* FROM EMP_NFS NS JOIN EMP_NFSI NSI ON NSI.NFSI_NFS_ID = NS.NFS_ID + 0
 WHERE NS.NFS_PED_DTEMISSAO < $de;
SQL
}

# One case: the run and the raw read of [de, ate], groups "padrao" or "tudo".
caso() {  # rotulo banco de(AAAA-MM-DD) ate(AAAA-MM-DD, inclusive) grupos
  local rotulo=$1 banco=$2 de=$3 ate=$4 grupos=$5
  local config
  config=$(ini "$banco")
  local opcoes=(--config "$config" --saida "$pasta/arquivos" --inicio "$(date -d "$de" +%d/%m/%Y)"
    --fim "$(date -d "$ate" +%d/%m/%Y)" --responsavel "Medição")
  if [[ $grupos == tudo ]]; then
    opcoes+=(--registros 50,51,53,54,55,60M,60A,60I,60D,60R,61,61R,74
      --inventario "$(date -d "$de -1 day" +%d/%m/%Y)")
  fi
  mkdir -p "$pasta/arquivos"
  local script="$pasta/leitura-$rotulo-$grupos.sql"
  leitura_bruta "$de" "$(date -d "$ate +1 day" +%F)" "$grupos" >"$script"
  { echo "SET PLANONLY ON;"; cat "$script"; } | isql-fb -q -ch WIN1252 "$banco" \
    >"$pasta/leitura-$rotulo-$grupos.plano" 2>&1
  local execucao leitura
  execucao=$(medir "$bin/korvan-sintegra" "${opcoes[@]}") || exit 1
  leitura=$(medir isql-fb -q -ch WIN1252 -i "$script" "$banco") || exit 1
  local linhas
  linhas=$(find "$pasta/arquivos" -name "Sintegra_$(date -d "$de" +%d%m%Y)_$(date -d "$ate" +%d%m%Y).txt" \
    -exec wc -l {} + | awk '{print $1}')
  read -r t_exec m_exec <<<"$execucao"
  read -r t_leit m_leit <<<"$leitura"
  printf '%-22s %-6s %9s %8.2f %8.2f %6.1f %10d %10d\n' "$rotulo" "$grupos" "$linhas" "$t_exec" \
    "$t_leit" "$(echo "$t_exec / $t_leit" | bc -l)" "$m_exec" "$m_leit"
}

echo
echo "Carga da máquina: $(uptime)"
echo
printf '%-22s %-6s %9s %8s %8s %6s %10s %10s\n' caso grupos linhas "exec s" "bruta s" razao \
  "exec KiB" "bruta KiB"
ultimo_dia=$(date -d "$fim_historico -1 day" +%F)
for grupos in padrao tudo; do
  caso "um_mes-1" "$um_mes" "$(date -d "$fim_historico -1 month" +%F)" "$ultimo_dia" "$grupos"
  for n in 1 3 12; do
    caso "historico-$n" "$historico" "$(date -d "$fim_historico -$n month" +%F)" "$ultimo_dia" \
      "$grupos"
  done
done

echo
echo "Início (abrir o banco e ler a empresa e o responsável), mediana de 3:"
for banco in "$um_mes" "$historico"; do
  config=$(ini "$banco")
  tempos=$(for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$pasta/tempo" "$bin/korvan-sintegra" --config "$config" \
      --inicio 02/01/2024 --fim 01/01/2024 >/dev/null 2>&1 || true
    tail -1 "$pasta/tempo"
  done | mediana)
  printf '  %-28s %s s, pico de memória %s KiB\n' "$(basename "$banco")" ${tempos}
done

echo
echo "Etapas da geração com todos os grupos e o inventário, $(basename "$um_mes"), mediana de 3:"
mkdir -p "$pasta/etapas"
config=$(ini "$um_mes")
for i in 1 2 3; do
  (cd "$pasta/etapas" && "$bin/run_steps" "$config" "$(date -d "$fim_historico -1 month" +%d/%m/%Y)" \
    "$(date -d "$fim_historico -1 day" +%d/%m/%Y)" "$(date -d "$fim_historico -1 month -1 day" +%d/%m/%Y)") \
    >"$pasta/etapas/$i.txt"
done
# "etapa   1.23 s" lines, the step's name possibly with blanks: the median per step name.
cat "$pasta"/etapas/[123].txt | sed -E 's/^(.*[^ ]) +([0-9.]+) s.*/\1\t\2/' |
  awk -F'\t' '{ if (!($1 in n)) { nomes[k++] = $1; n[$1] = 0 }
      t = $2 + 0; if (n[$1] == 0) { mn[$1] = t; mx[$1] = t }
      if (t < mn[$1]) mn[$1] = t; if (t > mx[$1]) mx[$1] = t; soma[$1] += t; n[$1]++ }
    END { for (i = 0; i < k; i++) { e = nomes[i]  # the median of three: neither end
            printf "  %-24s %8.2f s\n", e, soma[e] - mn[e] - mx[e] } }'
