#include "extraction/statements.h"

namespace sintegra::consultas {
namespace {

using sql::TrechoSql;

// The days from the first to the last (two markers) as a range of the moment `coluna`: the
// same rows as taking the date part of the column, but an index on the column serves it.
TrechoSql Periodo(const std::string& coluna) {
  return coluna + " >= CAST(" + Marcador::Inicio + " AS DATE) AND " + coluna + " < CAST(" +
         Marcador::Fim + " AS DATE) + 1";
}

// The party of an invoice (`entidade`), its registration and its main address with city and
// state, all outer joined: an invoice whose party lacks one of them still brings its items.
// A party with several registrations or main addresses repeats each item once per
// combination of them, as an inner join would; the identifiers (NULL when missing) tell the
// program which rows an inner join would have kept.
std::string ParteOpcional(const std::string& entidade) {
  return "  LEFT JOIN ENT E ON E.ENT_ID = " + entidade +
         "\n"
         "  LEFT JOIN ENT_DOC DOC ON DOC.ENTD_FKENT_ID = E.ENT_ID\n"
         "  LEFT JOIN ENT_END EN ON EN.ENTE_FKENT_ID = E.ENT_ID AND EN.ENTE_TIPO = 1\n"
         "  LEFT JOIN CID C ON C.CID_ID = EN.ENTE_FKCID_ID\n"
         "  LEFT JOIN UF U ON U.UF_ID = C.CID_FKUF_ID\n";
}

constexpr const char* kColunasDaParte =
    "E.ENT_ID, E.ENT_CNPJCPF, DOC.ENTD_ID, DOC.ENTDJ_INSCE, EN.ENTE_ID, U.UF_ID, U.UF_APELIDO";

}  // namespace

Consulta Empresa() {
  return {"Registro10",
          "SELECT E.ENT_CNPJCPF AS CNPJ, DOC.ENTDJ_INSCE AS INSCRICAO_ESTADUAL,\n"
          "       E.ENT_NOME AS RAZAO_SOCIAL, C.CID_NOME AS CIDADE, U.UF_APELIDO AS ESTADO,\n"
          "       DOC.ENTDJ_CRT AS TIPO, EN.ENTE_TEL1DDD || EN.ENTE_TEL1 AS TELEFONE_FAX\n"
          "  FROM ENT E\n"
          "  JOIN ENT_DOC DOC ON E.ENT_ID = DOC.ENTD_FKENT_ID\n"
          "  JOIN ENT_END EN ON E.ENT_ID = EN.ENTE_FKENT_ID\n"
          "  JOIN CID C ON EN.ENTE_FKCID_ID = C.CID_ID\n"
          "  JOIN UF U ON C.CID_FKUF_ID = U.UF_ID\n"
          " WHERE E.ENT_IDCLASSE = 'LIC'"};
}

Consulta EnderecoDaEmpresa() {
  return {"Registro11",
          "SELECT EN.ENTE_END AS ENDERECO, EN.ENTE_NO AS NUMERO, EN.ENTE_COMPL AS COMPLEMENTO,\n"
          "       EN.ENTE_BAI AS BAIRRO, EN.ENTE_CEP AS CEP, E.ENT_RESPONSAVEL AS NOME,\n"
          "       EN.ENTE_TEL1DDD || EN.ENTE_TEL1 AS TELEFONE\n"
          "  FROM ENT_END EN\n"
          "  JOIN ENT E ON EN.ENTE_FKENT_ID = E.ENT_ID\n"
          " WHERE E.ENT_IDCLASSE = 'LIC' AND EN.ENTE_TIPO = 1"};
}

// The invoices of the period, every item of each once per party combination (see
// ParteOpcional), in one pass: purchases by movement date, sales by issue date with each of
// their returns (a sale without return comes once, with the return's columns NULL), and
// discarded sales by their own issue date with the returns of their order number (model 65
// left out) and their items. RAMO tells the branch: "E", "S" or "D". Nothing is grouped nor
// ordered here: the program makes records 50, 51, 53, 54 and the averages of record 75 of these
// rows in memory. "+ 0" on the invoice's key keeps the date index of each branch in charge.
Consulta NotasDoPeriodo() {
  return {
      "NotasDoPeriodo",
      "SELECT 'E' AS RAMO, NE.NFE_ID AS DOCUMENTO, CAST(NULL AS INTEGER) AS RETORNO,\n"
      "       NEI.NFEI_ID AS ITEM, NE.NFE_DTMOVIMENTO AS DATA_DOCUMENTO,\n"
      "       E.ENT_ID AS PARTE, E.ENT_CNPJCPF AS CPFCNPJ, DOC.ENTD_ID AS REGISTRO_DA_PARTE,\n"
      "       DOC.ENTDJ_INSCE AS INSCRICAO, EN.ENTE_ID AS ENDERECO_DA_PARTE,\n"
      "       U.UF_ID AS UF_DA_PARTE, U.UF_APELIDO AS ESTADO,\n"
      "       NE.NFE_MODELONF AS MODELO, CAST(NE.NFE_SERIENF AS VARCHAR(10)) AS SERIE,\n"
      "       CAST(NE.NFE_NF AS VARCHAR(11)) AS NUMERO,\n"
      "       NE.NFE_EMISSOR_DOCUMENTO AS EMISSOR_DOCUMENTO, NE.NFE_VLRNF AS VALOR_TOTAL,\n"
      "       NE.NFE_ISENTAS_NAO_TRIBUTADAS AS ISENTAS, NE.NFE_IPIVLR AS VALOR_IPI,\n"
      "       NE.NFE_IPIOUTROSFRETEPERC AS OUTROS_IPI,\n"
      "       NE.NFE_ICMSSUBBASENF AS BASE_ST_DA_NOTA, NE.NFE_ICMSSUBVLRNF AS ICMS_ST_DA_NOTA,\n"
      "       NE.NFE_VLROUTRASDESP AS OUTRAS_DA_NOTA, CAST(NULL AS VARCHAR(20)) AS STATUS,\n"
      "       CAST(NULL AS CHAR(3)) AS COD_STATUS, CAST(NULL AS CHAR(3)) AS COD_CANCELAMENTO,\n"
      "       CAST(NULL AS VARCHAR(60)) AS NATUREZA_DA_NOTA,\n"
      "       NEI.NFEI_LKNAT_CODIGO AS NATUREZA_OPERACAO, NEI.NFEI_ICMSAL00 AS ALIQUOTA,\n"
      "       NEI.NFEI_VLRITEMNF AS VALOR_ITEM, NEI.NFEI_ICMSBASE AS BASE_ICMS,\n"
      "       NEI.NFEI_ICMSVLR00 AS VALOR_ICMS, NEI.NFEI_VLROUTRASDESPNF AS OUTRAS,\n"
      "       NEI.NFEI_IPIVALOR AS IPI_ITEM, NEI.NFEI_PRD_CST AS CST,\n"
      "       CAST(NEI.NFEI_PRD_NUMERO_ORDEM AS VARCHAR(11)) AS NUMERO_ITEM,\n"
      "       NEI.NFEI_FKPRD_ID AS CODIGO, NEI.NFEI_PRDQTDEMOV AS QUANTIDADE,\n"
      "       NEI.NFEI_PRD_VLR_DESCONTO AS VALOR_DESCONTO, NEI.NFEI_ICMSSUBBASENF AS BASE_ST,\n"
      "       NEI.NFEI_IPIALIQUOTA AS ALIQUOTA_IPI, NEI.NFEI_ICMSREDUCAO AS REDUCAO\n"
      "  FROM EMP_ENTRADA NE\n" +
          ParteOpcional("NE.NFE_FKEMITENTE_ID") +
          "  JOIN EMP_ENTRADAI NEI ON NEI.NFEI_NFE_ID = NE.NFE_ID + 0\n"
          " WHERE " +
          Periodo("NE.NFE_DTMOVIMENTO") +
          "\n"
          "UNION ALL\n"
          "SELECT 'S', NS.NFS_ID, RET.NFSR_ID, NSI.NFSI_ID, NS.NFS_PED_DTEMISSAO, " +
          kColunasDaParte +
          ",\n"
          "       RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO, 'P',\n"
          "       NS.NFS_VLR_TOTAL_NF, NS.NFS_ICMS_BASE_02, NS.NFS_IPI_VLR,\n"
          "       NS.NFS_IPI_OUTROS_FRETE_PERC, NS.NFS_ICMS_SUB_BASE, NS.NFS_ICMS_SUB_VLR,\n"
          "       NS.NFS_VLR_OUTRASDESP_NF, NS.NFS_NF_STATUS, RET.NFSR_RECIBO_CODSTATUS,\n"
          "       RET.NFSR_CANCELA_CODSTATUS, NS.NFS_LKNAT_CODIGO,\n"
          "       NSI.NFSI_LKCFOP_NOME, NSI.NFSI_ICMS_PER_ALQ, NSI.NFSI_PRD_VLR_TOTAL,\n"
          "       NSI.NFSI_ICMS_BASE_CALCULO, NSI.NFSI_ICMS_VLR_ALQ, NSI.NFSI_VLR_OUTRAS_DESP_NF,\n"
          "       NS.NFS_IPI_VLR, NSI.NFSI_PRD_CST, NSI.NFSI_PRD_NUMERO_ORDEM, NSI.NFSI_FKPRD_ID,\n"
          "       NSI.NFSI_PRD_QTD_MOV, NSI.NFSI_PRD_VLR_DESCONTO, "
          "NSI.NFSI_ICMS_SUB_BASE_CALCULO,\n"
          "       NSI.NFSI_IPI_PER_ALQ, NSI.NFSI_ICMS_PRC_REDUCAO\n"
          "  FROM EMP_NFS NS\n"
          "  LEFT JOIN EMP_NFS_RETORNO RET ON RET.NFSR_FKNFS_ID = NS.NFS_ID\n" +
          ParteOpcional("NS.NFS_FKCLIENTE_ID") +
          "  JOIN EMP_NFSI NSI ON NSI.NFSI_NFS_ID = NS.NFS_ID + 0\n"
          " WHERE " +
          Periodo("NS.NFS_PED_DTEMISSAO") +
          "\n"
          "UNION ALL\n"
          "SELECT 'D', NSC.NFS_ID, RET.NFSR_ID, NSCI.NFSI_ID, NSC.NFS_PED_DTEMISSAO, " +
          kColunasDaParte +
          ",\n"
          "       RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO, 'P',\n"
          "       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NSC.NFS_NF_STATUS,\n"
          "       RET.NFSR_RECIBO_CODSTATUS, RET.NFSR_CANCELA_CODSTATUS, NSC.NFS_LKNAT_CODIGO,\n"
          "       NSCI.NFSI_LKCFOP_NOME, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,\n"
          "       NSCI.NFSI_FKPRD_ID, NULL, NULL, NULL, NULL, NULL\n"
          "  FROM EMP_NFSLX NSC\n"
          "  JOIN EMP_NFS_RETORNO RET ON RET.NFSR_PED_NUMERO = NSC.NFS_PED_NUMERO + 0\n" +
          ParteOpcional("NSC.NFS_FKCLIENTE_ID + 0") +
          "  JOIN EMP_NFSLXI NSCI ON NSCI.NFSI_NFS_ID = NSC.NFS_ID\n"
          " WHERE " +
          Periodo("NSC.NFS_PED_DTEMISSAO") + " AND RET.NFSR_NF_MODELO <> '65'"};
}

// The forms paid in the period: the few forms of a company need no index on the payment date.
Consulta GuiasGnre() {
  return {"Registro55", "SELECT * FROM EMP_GNRE G WHERE " + Periodo("G.GNRE_DT_PG")};
}

namespace {

// Every row of a fiscal printer table whose day `coluna` is in the period.
TrechoSql NoPeriodo(const std::string& tabela_e_alias, const std::string& coluna) {
  return "SELECT * FROM " + tabela_e_alias + " WHERE " + coluna + " BETWEEN " + Marcador::Inicio +
         " AND " + Marcador::Fim;
}

}  // namespace

Consulta ReducoesZ() {
  return {"Registro60M", NoPeriodo("EMP_ECF_MODELO M", "M.ECFM_DATA_EMISSAO")};
}

Consulta TotalizadoresParciais() {
  return {"Registro60A", NoPeriodo("EMP_ECF_ANALITICO A", "A.ECFA_DATA_EMISSAO")};
}

// One reading feeds the items (60I) and their summaries (60D, 60R); the rows come in the
// order the 60I lines keep under their reduction.
Consulta ItensDosCupons() {
  return {"Registro60Itens", NoPeriodo("EMP_ECF_ITENS I", "I.ECFI_DATA_EMISSAO")};
}

namespace {

// The lowest or highest document number of a group, compared as a number although the
// returns keep it as text (999 before 1000), and given back as the number's own text.
std::string NumeroExtremo(const char* funcao, const std::string& coluna) {
  return std::string("SUBSTRING(") + funcao + "(LPAD(TRIM(" + coluna + "), 20, '0') || TRIM(" +
         coluna + ")) FROM 21)";
}

// The items of the consumer e-invoices (model 65) authorised in the period, from the sales
// module and from the point of sale, one row per item (UNION ALL: two identical items are two
// sales). A status code is compared as the three-character text it is: a return still without
// an answer (blank code) is simply not authorised. Each branch names its return R, its
// document D and the document's items I in the columns it selects.
TrechoSql ItensDeNfce(const std::string& colunasVendas, const std::string& colunasPdv) {
  return "SELECT " + colunasVendas +
         "\n"
         "          FROM EMP_NFS_RETORNO R\n"
         "          JOIN EMP_NFS D ON D.NFS_ID = R.NFSR_FKNFS_ID\n"
         "          JOIN EMP_NFSI I ON I.NFSI_NFS_ID = D.NFS_ID\n"
         "         WHERE " +
         Periodo("R.NFSR_DATA_AUTORIZACAO") +
         "\n"
         "           AND R.NFSR_NF_MODELO = '65' AND R.NFSR_RECIBO_CODSTATUS IN ('100', '103')\n"
         "        UNION ALL\n"
         "        SELECT " +
         colunasPdv +
         "\n"
         "          FROM EMP_PDV_RETORNO R\n"
         "          JOIN EMP_PDV D ON D.PDV_ID = R.PDVR_FKPDV_ID\n"
         "          JOIN EMP_PDVI I ON I.PDVI_PDV_ID = D.PDV_ID\n"
         "         WHERE " +
         Periodo("R.PDVR_DATA_AUTORIZACAO") +
         "\n"
         "           AND R.PDVR_NF_MODELO = '65' AND R.PDVR_RECIBO_CODSTATUS IN ('100', '103')";
}

}  // namespace

// The consumer e-invoices of the period per day of authorisation, model, series and ICMS
// rate, ordered by those four: the amounts of the group's own items (value, base, ICMS,
// other values) and the exempt amounts of its documents, with the first and last number of
// the group's documents. A document's exempt amount is a figure of the whole document: it
// goes once, to the group of the document's lowest rate (exempt goods carry no rate). The day
// is that of the authorisation, the date that selects the documents, so that every group lies
// in the period.
Consulta NfcePorDia() {
  return {"Registro61",
          "SELECT X.DIA AS DATA_DOCUMENTO, X.MODELO, X.SERIE, X.ALIQUOTA,\n"
          "       " +
              NumeroExtremo("MIN", "X.NUMERO") + " AS NUMERO_INICIAL,\n       " +
              NumeroExtremo("MAX", "X.NUMERO") +
              " AS NUMERO_FINAL,\n"
              "       SUM(X.VALOR) AS VALOR_TOTAL, SUM(X.BASE) AS BASE_CALCULO_ICMS,\n"
              "       SUM(X.ICMS) AS VALOR_ICMS, SUM(X.ISENTAS) AS ISENTAS,\n"
              "       SUM(X.OUTRAS) AS OUTRAS\n"
              "  FROM (" +
              ItensDeNfce(
                  "CAST(R.NFSR_DATA_AUTORIZACAO AS DATE) AS DIA, R.NFSR_NF_MODELO AS MODELO,\n"
                  "               R.NFSR_NF_SERIE AS SERIE, R.NFSR_NF_NUMERO AS NUMERO,\n"
                  "               I.NFSI_ICMS_PER_ALQ AS ALIQUOTA, I.NFSI_PRD_VLR_TOTAL AS VALOR,\n"
                  "               I.NFSI_ICMS_BASE_CALCULO AS BASE, I.NFSI_ICMS_VLR_ALQ AS ICMS,\n"
                  "               CASE WHEN ROW_NUMBER() OVER (PARTITION BY D.NFS_ID\n"
                  "                        ORDER BY I.NFSI_ICMS_PER_ALQ, I.NFSI_ID) = 1\n"
                  "                    THEN D.NFS_ICMS_BASE_02 ELSE 0 END AS ISENTAS,\n"
                  "               I.NFSI_VLR_OUTRAS_DESP_NF AS OUTRAS",
                  "CAST(R.PDVR_DATA_AUTORIZACAO AS DATE), R.PDVR_NF_MODELO, R.PDVR_NF_SERIE,\n"
                  "               R.PDVR_NF_NUMERO, I.PDVI_ICMS_PER_ALQ, I.PDVI_PRD_VLR_TOTAL,\n"
                  "               I.PDVI_ICMS_BASE_CALCULO, I.PDVI_ICMS_VLR_ALQ,\n"
                  "               CASE WHEN ROW_NUMBER() OVER (PARTITION BY D.PDV_ID\n"
                  "                        ORDER BY I.PDVI_ICMS_PER_ALQ, I.PDVI_ID) = 1\n"
                  "                    THEN D.PDV_ICMS_BASE_02 ELSE 0 END,\n"
                  "               I.PDVI_VLR_OUTRAS_DESP_NF") +
              ") X\n"
              " GROUP BY X.DIA, X.MODELO, X.SERIE, X.ALIQUOTA\n"
              " ORDER BY X.DIA, X.MODELO, X.SERIE, X.ALIQUOTA"};
}

// The products of the consumer e-invoices of the period per month of authorisation, product
// and ICMS rate, the sales module's and the point of sale's summed, ordered by month, product
// and rate.
Consulta NfcePorProduto() {
  return {
      "Registro61R",
      "SELECT X.ANO, X.MES, X.CODIGO_ITEM, SUM(X.QUANTIDADE) AS QUANTIDADE,\n"
      "       SUM(X.VALOR) AS VALOR_BRUTO, SUM(X.BASE) AS ICMS_BASE, X.ALIQUOTA_ICMS\n"
      "  FROM (" +
          ItensDeNfce("EXTRACT(YEAR FROM R.NFSR_DATA_AUTORIZACAO) AS ANO,\n"
                      "               EXTRACT(MONTH FROM R.NFSR_DATA_AUTORIZACAO) AS MES,\n"
                      "               I.NFSI_FKPRD_ID AS CODIGO_ITEM,\n"
                      "               I.NFSI_PRD_QTD_MOV AS QUANTIDADE,\n"
                      "               I.NFSI_PRD_VLR_TOTAL AS VALOR,\n"
                      "               I.NFSI_ICMS_BASE_CALCULO AS BASE,\n"
                      "               I.NFSI_ICMS_PER_ALQ AS ALIQUOTA_ICMS",
                      "EXTRACT(YEAR FROM R.PDVR_DATA_AUTORIZACAO),\n"
                      "               EXTRACT(MONTH FROM R.PDVR_DATA_AUTORIZACAO),\n"
                      "               I.PDVI_FKPRD_ID, I.PDVI_PRD_QTD_MOV, I.PDVI_PRD_VLR_TOTAL,\n"
                      "               I.PDVI_ICMS_BASE_CALCULO, I.PDVI_ICMS_PER_ALQ") +
          ") X\n"
          " GROUP BY X.ANO, X.MES, X.CODIGO_ITEM, X.ALIQUOTA_ICMS\n"
          " ORDER BY X.ANO, X.MES, X.CODIGO_ITEM, X.ALIQUOTA_ICMS"};
}

namespace {

std::string Produto(const std::string& media, const std::string& ramo) {
  return "SELECT P.PRD_ID AS CODIGO, COALESCE(I.ICM_ALQT, 0) AS ALIQUOTA_ICMS,\n"
         "       P.PRD_NOMECOMP AS DESCRICAO, UM.UND_APELIDO AS UNIDADE, P.PRD_NCM AS NCM,\n" +
         media + ", " + ramo + " AS RAMO\n";
}

// A product without its ICMS row or its unit row is still a product of the file: its rate
// reads 0 and its unit blank.
constexpr const char* kIcmsEUnidade =
    "  LEFT JOIN EMP_ICMS I ON I.ICM_ID = P.PRD_FKICM_ID\n"
    "  LEFT JOIN EMP_PRODUTO_UNDMEDIDA UM ON UM.UND_ID = P.PRD_FKUND1_ID\n";

}  // namespace

// The products of the point of sale's coupons authorised in the period with the averages of
// their items, in the order of their codes: the products moved that the invoices of the
// period (NotasDoPeriodo) do not describe.
Consulta ProdutosDosCupons() {
  return {"Registro75Cupons",
          Produto("       AVG(PDVI.PDVI_IPI_PER_ALQ) AS ALIQUOTA_IPI,\n"
                  "       AVG(PDVI.PDVI_ICMS_PRC_REDUCAO) AS PERCENTUAL_REDUCAO,\n"
                  "       AVG(PDVI.PDVI_ICMS_SUB_BASE_CALCULO) AS BASE_SUBSTITUICAO",
                  "3") +
              // "+ 0" keeps the engine from driving the join by the product's key, which
              // walks every coupon item of the history: the authorisation date drives.
              "  FROM EMP_PDV_RETORNO PR\n"
              "  JOIN EMP_PDV PDV ON PDV.PDV_ID = PR.PDVR_FKPDV_ID + 0\n"
              "  JOIN EMP_PDVI PDVI ON PDVI.PDVI_PDV_ID = PDV.PDV_ID + 0\n"
              "  JOIN EMP_PRODUTO P ON P.PRD_ID = PDVI.PDVI_FKPRD_ID + 0\n" +
              kIcmsEUnidade + " WHERE " + Periodo("PR.PDVR_DATA_AUTORIZACAO") +
              "\n GROUP BY P.PRD_ID, I.ICM_ALQT, P.PRD_NOMECOMP, UM.UND_APELIDO, P.PRD_NCM\n"
              " ORDER BY 1"};
}

// Every product stored, whatever its situation, with its ICMS rate and unit and no averages:
// for a product the file cites that neither the movement nor the inventory describes.
Consulta ProdutosCadastrados() {
  return {"Registro75Cadastro",
          "SELECT P.PRD_ID AS CODIGO, COALESCE(I.ICM_ALQT, 0) AS ALIQUOTA_ICMS,\n"
          "       P.PRD_NOMECOMP AS DESCRICAO, UM.UND_APELIDO AS UNIDADE, P.PRD_NCM AS NCM,\n"
          "       0 AS ALIQUOTA_IPI, 0 AS PERCENTUAL_REDUCAO, 0 AS BASE_SUBSTITUICAO\n"
          "  FROM EMP_PRODUTO P\n" +
              std::string(kIcmsEUnidade)};
}

namespace {

// Rule L: the unit value `coluna` of the product's last entry (see Inventario) when it is
// above zero, else the product's average cost.
std::string ValorUnitario(const std::string& coluna, const std::string& alias) {
  return "       CASE WHEN COALESCE(L." + coluna + ", 0) > 0 THEN L." + coluna +
         " ELSE P.PRD_CUSTOMEDIO END AS " + alias;
}

}  // namespace

// Every active product with its stock at the inventory date (six markers, all the inventory
// date) and its unit values (record 74), and with what its record 75 says of it: ICMS rate,
// unit and the averages of its entries moved before the inventory date.
//
// The figures of every product come from one pass over the movement up to that date, summed
// per product, instead of a dozen sub-selects per product (a year of history took twenty
// seconds that way):
//   E1  quantity of the entry items registered up to the date;
//   E2  quantity of the entry items of entries moved up to the date;
//   S   quantity of the sales items of sales issued up to the date;
//   ULTIMO_ID, ULTIMO_CADASTRO  the greatest item id and the latest registration among the
//       entry items of entries moved up to the date;
//   ALIQUOTA_IPI, PERCENTUAL_REDUCAO, BASE_SUBSTITUICAO  the averages (AVG: empty values left
//       out, cut to four decimals) of the IPI rate, ICMS reduction and substitution base of
//       those entry items whose entry was moved before the inventory day, 0 when none was.
// Each branch is summed per product on its own, so that only its own few columns are sorted,
// and the sums of the branches (one row per product each) are put together per product.
// The stock is E2 - S + the previous stock when E1 is above zero, else -S + the previous stock
// (rule Q). The last entry (rule L) is the item whose id is ULTIMO_ID and whose registration
// is ULTIMO_CADASTRO: none when the item of the greatest id is not the latest registered.
// Every active product takes part in the pass, so that a product without movement has its
// row too. A product without its ICMS row or its unit row has rate 0 and unit blank.
Consulta Inventario() {
  const TrechoSql ate = " < CAST(" + Marcador::DataInventario + " AS DATE) + 1";
  // The average of an entry item column over the entries moved before the inventory day.
  const auto media_antes = [](const char* coluna) {
    return "AVG(CASE WHEN E.NFE_DTMOVIMENTO < CAST(" + Marcador::DataInventario +
           " AS DATE)\n"
           "                                THEN I." +
           coluna + " END)";
  };
  // "+ 0": the branches are summed by sorting the rows their date selects, never by walking
  // the index of the product, which would read every item of the history in its order.
  return {
      "Registro74",
      "SELECT P.PRD_ID AS CODIGO, P.PRD_PCOVENDA_EMB1 AS VL_UNIT_ITEM_PV,\n" +
          ValorUnitario("NFEI_PRDVLRUNITARIO", "VL_UNIT_ITEM_PU") + ",\n" +
          ValorUnitario("NFEI_VLRCUSTOCONTABIL", "VL_UNIT_ITEM_CC") + ",\n" +
          ValorUnitario("NFEI_VLRCUSTODECOMPRA", "VL_UNIT_ITEM_UC") + ",\n" +
          ValorUnitario("NFEI_VLRCUSTOMEDIO", "VL_UNIT_ITEM_CM") +
          ",\n"
          "       CASE WHEN COALESCE(M.E1, 0) > 0\n"
          "            THEN COALESCE(M.E2, 0) - COALESCE(M.S, 0) + P.PRD_ESTOQUE_ANTERIOR\n"
          "            ELSE - COALESCE(M.S, 0) + P.PRD_ESTOQUE_ANTERIOR END AS QUANTIDADE,\n"
          "       COALESCE(I.ICM_ALQT, 0) AS ALIQUOTA_ICMS, P.PRD_NOMECOMP AS DESCRICAO,\n"
          "       UM.UND_APELIDO AS UNIDADE, P.PRD_NCM AS NCM,\n"
          "       COALESCE(M.ALIQUOTA_IPI, 0) AS ALIQUOTA_IPI,\n"
          "       COALESCE(M.PERCENTUAL_REDUCAO, 0) AS PERCENTUAL_REDUCAO,\n"
          "       COALESCE(M.BASE_SUBSTITUICAO, 0) AS BASE_SUBSTITUICAO\n"
          "  FROM (SELECT X.PRD, SUM(X.E1) AS E1, SUM(X.E2) AS E2, SUM(X.S) AS S,\n"
          "               MAX(X.ULTIMO_ID) AS ULTIMO_ID,\n"
          "               MAX(X.ULTIMO_CADASTRO) AS ULTIMO_CADASTRO,\n"
          "               MAX(X.IPI) AS ALIQUOTA_IPI, MAX(X.REDUCAO) AS PERCENTUAL_REDUCAO,\n"
          "               MAX(X.BASE_ST) AS BASE_SUBSTITUICAO\n"
          "          FROM (SELECT A.PRD_ID AS PRD, CAST(NULL AS DECIMAL(18,4)) AS E1,\n"
          "                       CAST(NULL AS DECIMAL(18,4)) AS E2,\n"
          "                       CAST(NULL AS DECIMAL(18,4)) AS S,\n"
          "                       CAST(NULL AS INTEGER) AS ULTIMO_ID,\n"
          "                       CAST(NULL AS TIMESTAMP) AS ULTIMO_CADASTRO,\n"
          "                       CAST(NULL AS DECIMAL(18,4)) AS IPI,\n"
          "                       CAST(NULL AS DECIMAL(18,4)) AS REDUCAO,\n"
          "                       CAST(NULL AS DECIMAL(18,4)) AS BASE_ST\n"
          "                  FROM EMP_PRODUTO A WHERE A.PRD_FKSIT_ID = 1\n"
          "                UNION ALL\n"
          "                SELECT I.NFEI_FKPRD_ID + 0, SUM(I.NFEI_PRDQTDEMOV), NULL, NULL, NULL,\n"
          "                       NULL, NULL, NULL, NULL\n"
          "                  FROM EMP_ENTRADAI I WHERE I.NFEI_DTCAD" +
          ate +
          "\n"
          "                 GROUP BY 1\n"
          "                UNION ALL\n"
          "                SELECT I.NFEI_FKPRD_ID + 0, NULL, SUM(I.NFEI_PRDQTDEMOV), NULL,\n"
          "                       MAX(I.NFEI_ID), MAX(I.NFEI_DTCAD),\n"
          "                       " +
          media_antes("NFEI_IPIALIQUOTA") + ",\n                       " +
          media_antes("NFEI_ICMSREDUCAO") + ",\n                       " +
          media_antes("NFEI_ICMSSUBBASENF") +
          "\n"
          "                  FROM EMP_ENTRADA E JOIN EMP_ENTRADAI I ON I.NFEI_NFE_ID = E.NFE_ID\n"
          "                 WHERE E.NFE_DTMOVIMENTO" +
          ate +
          "\n"
          "                 GROUP BY 1\n"
          "                UNION ALL\n"
          "                SELECT S.NFSI_FKPRD_ID + 0, NULL, NULL, SUM(S.NFSI_PRD_QTD_MOV), NULL,\n"
          "                       NULL, NULL, NULL, NULL\n"
          "                  FROM EMP_NFS N JOIN EMP_NFSI S ON S.NFSI_NFS_ID = N.NFS_ID\n"
          "                 WHERE N.NFS_PED_DTEMISSAO" +
          ate +
          "\n"
          "                 GROUP BY 1) X\n"
          "         GROUP BY X.PRD) M\n"
          "  JOIN EMP_PRODUTO P ON P.PRD_ID = M.PRD\n"
          "  LEFT JOIN EMP_ENTRADAI L\n"
          "    ON L.NFEI_ID = M.ULTIMO_ID AND L.NFEI_DTCAD = M.ULTIMO_CADASTRO\n" +
          kIcmsEUnidade +
          " WHERE P.PRD_FKSIT_ID = 1\n"
          " ORDER BY 1"};
}

}  // namespace sintegra::consultas
