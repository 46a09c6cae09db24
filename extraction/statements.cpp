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

// The party of an invoice with its registration and the state of its main address.
std::string Parte(const std::string& entidade) {
  return "  JOIN ENT E ON E.ENT_ID = " + entidade +
         "\n"
         "  JOIN ENT_DOC DOC ON DOC.ENTD_FKENT_ID = E.ENT_ID\n"
         "  JOIN ENT_END EN ON EN.ENTE_FKENT_ID = E.ENT_ID\n"
         "  JOIN CID C ON C.CID_ID = EN.ENTE_FKCID_ID\n"
         "  JOIN UF U ON U.UF_ID = C.CID_FKUF_ID\n";
}

// Purchases moved in the period, with their items (NEI) and issuer (E, DOC, EN, C, U). Model
// 65 (a consumer e-invoice received) is no purchase of the file: without its record 50, no
// record may cite it.
TrechoSql DeCompras() {
  return "  FROM EMP_ENTRADA NE\n"
         "  JOIN EMP_ENTRADAI NEI ON NEI.NFEI_NFE_ID = NE.NFE_ID\n" +
         Parte("NE.NFE_FKEMITENTE_ID") + " WHERE " + Periodo("NE.NFE_DTMOVIMENTO") +
         " AND EN.ENTE_TIPO = 1 AND NE.NFE_MODELONF <> '65'";
}

// Sales (NS, NSI) issued in the period, with their return (RET), model 65 left out. A sale
// belongs to the period of the date its records carry, its issue (an invoice issued on the
// last day and authorised on the next is in the month of its issue); the date index of the
// sales selects them and each one's return comes by its key.
TrechoSql DeVendas() {
  // "+ 0" on the sale's key: the sales are found by their date, never by reading every
  // return of the history and reaching its sale by the key.
  return "  FROM EMP_NFS NS\n"
         "  JOIN EMP_NFS_RETORNO RET ON RET.NFSR_FKNFS_ID = NS.NFS_ID + 0\n"
         "  JOIN EMP_NFSI NSI ON NSI.NFSI_NFS_ID = NS.NFS_ID + 0\n" +
         Parte("NS.NFS_FKCLIENTE_ID + 0") + " WHERE " + Periodo("NS.NFS_PED_DTEMISSAO") +
         "\n"
         "   AND EN.ENTE_TIPO = 1 AND RET.NFSR_NF_MODELO <> '65'\n";
}

// Discarded sales (NSC, NSCI) of the period by their own issue date, with the return of their
// order number. The ERP keeps no date index on them: the table is read once, in its order
// ("+ 0" keeps the engine from reading it again for every party).
TrechoSql DeDescartadas() {
  return "  FROM EMP_NFSLX NSC\n"
         "  JOIN EMP_NFS_RETORNO RET ON RET.NFSR_PED_NUMERO = NSC.NFS_PED_NUMERO + 0\n"
         "  JOIN EMP_NFSLXI NSCI ON NSCI.NFSI_NFS_ID = NSC.NFS_ID\n" +
         Parte("NSC.NFS_FKCLIENTE_ID + 0") + " WHERE " + Periodo("NSC.NFS_PED_DTEMISSAO") +
         "\n"
         "   AND EN.ENTE_TIPO = 1 AND RET.NFSR_NF_MODELO <> '65'\n";
}

}  // namespace

namespace {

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

// Purchases by movement date, sales and discarded sales by their issue date (the date their
// records carry), with their return; only invoices with a party whose main address is known
// count, as the address filter requires. One row per invoice, operation code and ICMS rate,
// with the invoice's own amounts and the sums of the items of that code and rate, from which
// the builder shares the invoice's amounts among its rows. The rows of one invoice come
// together.
Consulta TotaisDasNotas() {
  return {"Registro50",
          "SELECT DISTINCT E.ENT_CNPJCPF AS CPFCNPJ, DOC.ENTDJ_INSCE AS INSCRICAO,\n"
          "       NE.NFE_DTMOVIMENTO AS DATA_DOCUMENTO, U.UF_APELIDO AS ESTADO,\n"
          "       NE.NFE_MODELONF AS MODELO, CAST(NE.NFE_SERIENF AS VARCHAR(10)) AS SERIE,\n"
          "       NE.NFE_NF AS NUMERO, NEI.NFEI_LKNAT_CODIGO AS NATUREZA_OPERACAO,\n"
          "       NE.NFE_EMISSOR_DOCUMENTO AS EMISSOR_DOCUMENTO, NE.NFE_VLRNF AS VALOR_TOTAL,\n"
          "       SUM(NEI.NFEI_VLRITEMNF) AS VALOR_TOTAL_ALIQ,\n"
          "       SUM(NEI.NFEI_ICMSBASE) AS BASE_CALCULO_ICMS,\n"
          "       SUM(NEI.NFEI_ICMSVLR00) AS VALOR_ICMS,\n"
          "       NE.NFE_ISENTAS_NAO_TRIBUTADAS AS ISENTAS,\n"
          "       SUM(NEI.NFEI_VLROUTRASDESPNF) AS OUTRAS, NEI.NFEI_ICMSAL00 AS ALIQUOTA,\n"
          "       'N' AS SITUACAO, '' AS COD_STATUS, '' AS COD_CANCELAMENTO,\n"
          "       'ENTRADA' AS TIPO\n" +
              DeCompras() +
              "\n"
              " GROUP BY E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NE.NFE_DTMOVIMENTO, U.UF_APELIDO,\n"
              "       NE.NFE_MODELONF, NE.NFE_SERIENF, NE.NFE_NF, NEI.NFEI_LKNAT_CODIGO,\n"
              "       NE.NFE_EMISSOR_DOCUMENTO, NE.NFE_VLRNF, NE.NFE_ISENTAS_NAO_TRIBUTADAS,\n"
              "       NEI.NFEI_ICMSAL00\n"
              "UNION\n"
              "SELECT E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NS.NFS_PED_DTEMISSAO, U.UF_APELIDO,\n"
              "       RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO, "
              "NSI.NFSI_LKCFOP_NOME,\n"
              "       'P', NS.NFS_VLR_TOTAL_NF,\n"
              "       SUM(NSI.NFSI_PRD_VLR_TOTAL), SUM(NSI.NFSI_ICMS_BASE_CALCULO),\n"
              "       SUM(NSI.NFSI_ICMS_VLR_ALQ), NS.NFS_ICMS_BASE_02,\n"
              "       SUM(NSI.NFSI_VLR_OUTRAS_DESP_NF), NSI.NFSI_ICMS_PER_ALQ,\n"
              "       SUBSTRING(NS.NFS_NF_STATUS FROM 1 FOR 1), RET.NFSR_RECIBO_CODSTATUS,\n"
              "       RET.NFSR_CANCELA_CODSTATUS, 'SAIDA'\n" +
              DeVendas() +
              " GROUP BY E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NS.NFS_PED_DTEMISSAO, U.UF_APELIDO,\n"
              "       RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO, "
              "NSI.NFSI_LKCFOP_NOME,\n"
              "       NS.NFS_VLR_TOTAL_NF, NS.NFS_ICMS_BASE_02, "
              "NSI.NFSI_ICMS_PER_ALQ,\n"
              "       NS.NFS_NF_STATUS, RET.NFSR_RECIBO_CODSTATUS, RET.NFSR_CANCELA_CODSTATUS\n"
              "UNION\n"
              "SELECT '', '', NSC.NFS_PED_DTEMISSAO, '', RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE,\n"
              "       RET.NFSR_NF_NUMERO, NSC.NFS_LKNAT_CODIGO, 'P',\n"
              "       0, 0, 0, 0, 0, 0, 0, SUBSTRING(NSC.NFS_NF_STATUS FROM 1 FOR 1),\n"
              "       RET.NFSR_RECIBO_CODSTATUS, RET.NFSR_CANCELA_CODSTATUS,\n"
              "       'LIXO_SAIDA'\n" +
              DeDescartadas() + " ORDER BY 3, 7, 20, 1, 5, 6, 8, 16"};
}

// Records 51 and 53 read the branches of record 50; like it, each row says in TIPO which
// branch it comes from, so that a value refused by a builder names the table it was read from.
// Record 51 comes per invoice and operation code, with the invoice's amounts and the sums of
// its items of that code (their value, and the IPI of a purchase's items), from which the
// builder shares the invoice's amounts among its codes. A discarded sale carries, like its
// record 50, the operation code of the sale itself.
Consulta IpiDasNotas() {
  return {
      "Registro51",
      "SELECT E.ENT_CNPJCPF AS CPFCNPJ, DOC.ENTDJ_INSCE AS INSCRICAO,\n"
      "       NE.NFE_DTMOVIMENTO AS DATA_DOCUMENTO, U.UF_APELIDO AS ESTADO,\n"
      "       CAST(NE.NFE_SERIENF AS VARCHAR(10)) AS SERIE, NE.NFE_NF AS NUMERO,\n"
      "       NEI.NFEI_LKNAT_CODIGO AS NATUREZA_OPERACAO, NE.NFE_VLRNF AS VALOR_TOTAL,\n"
      "       NE.NFE_IPIVLR AS VALOR_IPI, NE.NFE_ISENTAS_NAO_TRIBUTADAS AS ISENTAS,\n"
      "       NE.NFE_IPIOUTROSFRETEPERC AS OUTROS_IPI, '  ' AS BRANCO, 'N' AS SITUACAO,\n"
      "       '' AS COD_STATUS, '' AS COD_CANCELAMENTO, 'ENTRADA' AS TIPO,\n"
      "       NE.NFE_MODELONF AS MODELO, SUM(NEI.NFEI_VLRITEMNF) AS VALOR_ITENS,\n"
      "       SUM(NEI.NFEI_IPIVALOR) AS IPI_ITENS\n" +
          DeCompras() +
          "\n"
          " GROUP BY E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NE.NFE_DTMOVIMENTO, U.UF_APELIDO,\n"
          "       NE.NFE_SERIENF, NE.NFE_NF, NEI.NFEI_LKNAT_CODIGO, NE.NFE_VLRNF, NE.NFE_IPIVLR,\n"
          "       NE.NFE_ISENTAS_NAO_TRIBUTADAS, NE.NFE_IPIOUTROSFRETEPERC, NE.NFE_MODELONF\n"
          "UNION\n"
          "SELECT E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NS.NFS_PED_DTEMISSAO, U.UF_APELIDO,\n"
          "       RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO, NSI.NFSI_LKCFOP_NOME,\n"
          "       NS.NFS_VLR_TOTAL_NF, NS.NFS_IPI_VLR, NS.NFS_ICMS_BASE_02,\n"
          "       NS.NFS_IPI_OUTROS_FRETE_PERC, '  ', SUBSTRING(NS.NFS_NF_STATUS FROM 1 FOR 1),\n"
          "       RET.NFSR_RECIBO_CODSTATUS, '', 'SAIDA', RET.NFSR_NF_MODELO,\n"
          "       SUM(NSI.NFSI_PRD_VLR_TOTAL), 0\n" +
          DeVendas() +
          " GROUP BY E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NS.NFS_PED_DTEMISSAO, U.UF_APELIDO,\n"
          "       RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO, NSI.NFSI_LKCFOP_NOME,\n"
          "       NS.NFS_VLR_TOTAL_NF, NS.NFS_IPI_VLR, NS.NFS_ICMS_BASE_02,\n"
          "       NS.NFS_IPI_OUTROS_FRETE_PERC, NS.NFS_NF_STATUS, RET.NFSR_RECIBO_CODSTATUS,\n"
          "       RET.NFSR_NF_MODELO\n"
          "UNION\n"
          "SELECT '', '', NSC.NFS_PED_DTEMISSAO, '', RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO,\n"
          "       NSC.NFS_LKNAT_CODIGO, 0, 0, 0, 0, '  ',\n"
          "       SUBSTRING(NSC.NFS_NF_STATUS FROM 1 FOR 1), RET.NFSR_RECIBO_CODSTATUS,\n"
          "       RET.NFSR_CANCELA_CODSTATUS, 'LIXO_SAIDA', RET.NFSR_NF_MODELO, 0, 0\n" +
          DeDescartadas() + " ORDER BY 3, 6, 16, 1, 17, 5, 7"};
}

Consulta SubstituicaoDasNotas() {
  return {"Registro53",
          "SELECT E.ENT_CNPJCPF AS CPFCNPJ, DOC.ENTDJ_INSCE AS INSCRICAO,\n"
          "       NE.NFE_DTMOVIMENTO AS DATA_DOCUMENTO, U.UF_APELIDO AS ESTADO,\n"
          "       NE.NFE_MODELONF AS MODELO, CAST(NE.NFE_SERIENF AS VARCHAR(10)) AS SERIE,\n"
          "       NE.NFE_NF AS NUMERO, NEI.NFEI_LKNAT_CODIGO AS NATUREZA_OPERACAO,\n"
          "       NE.NFE_EMISSOR_DOCUMENTO AS EMISSOR_DOCUMENTO,\n"
          "       NE.NFE_ICMSSUBBASENF AS BASE_CALCULO_ICMS_SUBSTITUIDA,\n"
          "       NE.NFE_ICMSSUBVLRNF AS VALOR_ICMS_SUBSTITUIDA, NE.NFE_VLROUTRASDESP AS OUTRAS,\n"
          "       'N' AS SITUACAO, ' ' AS BRANCOS, '' AS COD_STATUS,\n"
          "       '' AS COD_CANCELAMENTO, 'ENTRADA' AS TIPO\n" +
              DeCompras() +
              "\n"
              "UNION\n"
              "SELECT E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NS.NFS_PED_DTEMISSAO, U.UF_APELIDO,\n"
              "       RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO, "
              "NSI.NFSI_LKCFOP_NOME,\n"
              "       'P', NS.NFS_ICMS_SUB_BASE, NS.NFS_ICMS_SUB_VLR,\n"
              "       NS.NFS_VLR_OUTRASDESP_NF, SUBSTRING(NS.NFS_NF_STATUS FROM 1 FOR 1), ' ',\n"
              "       RET.NFSR_RECIBO_CODSTATUS, '', 'SAIDA'\n" +
              DeVendas() +
              "UNION\n"
              "SELECT '', '', NSC.NFS_PED_DTEMISSAO, '', RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE,\n"
              "       RET.NFSR_NF_NUMERO, NSCI.NFSI_LKCFOP_NOME, 'P',\n"
              "       0, 0, 0, SUBSTRING(NSC.NFS_NF_STATUS FROM 1 FOR 1), ' ',\n"
              "       RET.NFSR_RECIBO_CODSTATUS, RET.NFSR_CANCELA_CODSTATUS, 'LIXO_SAIDA'\n" +
              DeDescartadas()};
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
      "  FROM EMP_ENTRADA NE\n"
      "  JOIN EMP_ENTRADAI NEI ON NEI.NFEI_NFE_ID = NE.NFE_ID + 0\n" +
          ParteOpcional("NE.NFE_FKEMITENTE_ID") + " WHERE " + Periodo("NE.NFE_DTMOVIMENTO") +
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
          "  JOIN EMP_NFSI NSI ON NSI.NFSI_NFS_ID = NS.NFS_ID + 0\n"
          "  LEFT JOIN EMP_NFS_RETORNO RET ON RET.NFSR_FKNFS_ID = NS.NFS_ID\n" +
          ParteOpcional("NS.NFS_FKCLIENTE_ID") + " WHERE " + Periodo("NS.NFS_PED_DTEMISSAO") +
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
          "  JOIN EMP_NFS_RETORNO RET ON RET.NFSR_PED_NUMERO = NSC.NFS_PED_NUMERO + 0\n"
          "  JOIN EMP_NFSLXI NSCI ON NSCI.NFSI_NFS_ID = NSC.NFS_ID\n" +
          ParteOpcional("NSC.NFS_FKCLIENTE_ID + 0") + " WHERE " + Periodo("NSC.NFS_PED_DTEMISSAO") +
          " AND RET.NFSR_NF_MODELO <> '65'"};
}

namespace {

// The items of purchases and sales, selected as their record 50 is: purchases by movement
// date (model 65 left out), sales by issue date; a sale's model, series and number are those
// of its return, as record 50 writes them, so that each item finds its invoice. A return
// without its invoice (a discarded number) has no items and gives no row.
TrechoSql Itens(const TrechoSql& filtroNumeroCompra, const TrechoSql& filtroNumeroVenda,
                const std::string& ordem) {
  return "SELECT E.ENT_CNPJCPF AS CPFCNPJ, NE.NFE_MODELONF AS MODELO, NE.NFE_SERIENF AS SERIE,\n"
         "       NE.NFE_NF AS NUMERO, NFI.NFEI_LKNAT_CODIGO AS NATUREZA_OPERACAO,\n"
         "       NFI.NFEI_PRD_CST AS CST, NFI.NFEI_PRD_NUMERO_ORDEM AS NUMERO_ITEM,\n"
         "       NFI.NFEI_FKPRD_ID AS CODIGO, NFI.NFEI_LKPRD_NOME AS DESCRICAO,\n"
         "       NFI.NFEI_PRDQTDEMOV AS QUANTIDADE, NFI.NFEI_VLRITEMNF AS VALOR_TOTAL,\n"
         "       NFI.NFEI_PRD_VLR_DESCONTO AS VALOR_DESCONTO, NFI.NFEI_ICMSBASE AS ICMS_BASE,\n"
         "       NFI.NFEI_ICMSSUBBASENF AS ICMS_BASE_ST, NFI.NFEI_IPIVALOR AS VALOR_IPI,\n"
         "       NFI.NFEI_ICMSAL00 AS ALIQUOTA_ICMS, CAST(NE.NFE_DTMOVIMENTO AS DATE) AS DATA,\n"
         "       'Entrada' AS OPERACAO\n"
         "  FROM EMP_ENTRADA NE\n"
         "  JOIN EMP_ENTRADAI NFI ON NFI.NFEI_NFE_ID = NE.NFE_ID\n"
         "  JOIN ENT E ON E.ENT_ID = NE.NFE_FKEMITENTE_ID\n"
         "  JOIN ENT_DOC DOC ON DOC.ENTD_FKENT_ID = E.ENT_ID\n"
         " WHERE " +
         Periodo("NE.NFE_DTMOVIMENTO") + " AND NE.NFE_MODELONF <> '65'" + filtroNumeroCompra +
         "\n"
         "UNION\n"
         "SELECT E.ENT_CNPJCPF, RET.NFSR_NF_MODELO, RET.NFSR_NF_SERIE, RET.NFSR_NF_NUMERO,\n"
         "       NSI.NFSI_LKCFOP_NOME, NSI.NFSI_PRD_CST, NSI.NFSI_PRD_NUMERO_ORDEM,\n"
         "       NSI.NFSI_FKPRD_ID, NSI.NFSI_LKPRD_NOME, NSI.NFSI_PRD_QTD_MOV,\n"
         "       NSI.NFSI_PRD_VLR_TOTAL, NSI.NFSI_PRD_VLR_DESCONTO, NSI.NFSI_ICMS_BASE_CALCULO,\n"
         "       NSI.NFSI_ICMS_SUB_BASE_CALCULO, NS.NFS_IPI_VLR, NSI.NFSI_ICMS_PER_ALQ,\n"
         "       CAST(NS.NFS_PED_DTEMISSAO AS DATE), 'Saida'\n"
         "  FROM EMP_NFS NS\n"
         "  JOIN EMP_NFS_RETORNO RET ON RET.NFSR_FKNFS_ID = NS.NFS_ID + 0\n"
         "  JOIN EMP_NFSI NSI ON NSI.NFSI_NFS_ID = NS.NFS_ID + 0\n"
         "  JOIN ENT E ON E.ENT_ID = NS.NFS_FKCLIENTE_ID\n"
         " WHERE " +
         Periodo("NS.NFS_PED_DTEMISSAO") + filtroNumeroVenda +
         " AND RET.NFSR_NF_MODELO <> '65'\n"
         " ORDER BY " +
         ordem;
}

}  // namespace

// The invoice is found by its number alone, as typed: a purchase number is compared as text,
// after the period has narrowed the purchases by their date index.
Consulta ItensDaNota() {
  return {"Registro54", Itens(" AND CAST(NE.NFE_NF AS VARCHAR(15)) = " + Marcador::NumeroDaNota,
                              " AND RET.NFSR_NF_NUMERO = " + Marcador::NumeroDaNota, "17, 4, 7")};
}

// The rows of one invoice come together; the builder puts them in the order of their item
// numbers.
Consulta ItensDasNotas() {
  return {"Registro54Periodo", Itens("", "", "4, 18, 1, 2, 3")};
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

Consulta ItensDosCupons() {
  return {"Registro60I", NoPeriodo("EMP_ECF_ITENS I", "I.ECFI_DATA_EMISSAO")};
}

Consulta ResumoDiario() {
  return {"Registro60D", NoPeriodo("EMP_ECF_ITENS D", "D.ECFI_DATA_EMISSAO")};
}

Consulta ResumoMensal() {
  return {"Registro60R", NoPeriodo("EMP_ECF_ITENS R", "R.ECFI_DATA_EMISSAO")};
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

// Rule L: the unit value `coluna` of the product's last entry (see Registro74) when it is
// above zero, else the product's average cost.
std::string ValorUnitario(const std::string& coluna, const std::string& alias) {
  return "       CASE WHEN COALESCE(L." + coluna + ", 0) > 0 THEN L." + coluna +
         " ELSE Q.PRD_CUSTOMEDIO END AS " + alias;
}

}  // namespace

// Every active product with its stock at the inventory date (three markers, all the inventory
// date) and its unit values.
//
// The figures of every product come from one pass over the movement up to that date, summed
// per product, instead of a dozen sub-selects per product (a year of history took twenty
// seconds that way):
//   E1  quantity of the entry items registered up to the date;
//   E2  quantity of the entry items of entries moved up to the date;
//   S   quantity of the sales items of sales issued up to the date;
//   ULTIMO_ID, ULTIMO_CADASTRO  the greatest item id and the latest registration among the
//       entry items of entries moved up to the date.
// The stock is E2 - S + the previous stock when E1 is above zero, else -S + the previous stock
// (rule Q). The last entry (rule L) is the item whose id is ULTIMO_ID and whose registration
// is ULTIMO_CADASTRO: none when the item of the greatest id is not the latest registered.
// Every active product takes part in the pass, so that a product without movement has its
// row too.
Consulta Inventario() {
  const TrechoSql ate = " < CAST(" + Marcador::DataInventario + " AS DATE) + 1";
  return {
      "Registro74",
      "SELECT Q.PRD_ID AS COD_ITEM, Q.PRD_PCOVENDA_EMB1 AS VL_UNIT_ITEM_PV,\n" +
          ValorUnitario("NFEI_PRDVLRUNITARIO", "VL_UNIT_ITEM_PU") + ",\n" +
          ValorUnitario("NFEI_VLRCUSTOCONTABIL", "VL_UNIT_ITEM_CC") + ",\n" +
          ValorUnitario("NFEI_VLRCUSTODECOMPRA", "VL_UNIT_ITEM_UC") + ",\n" +
          ValorUnitario("NFEI_VLRCUSTOMEDIO", "VL_UNIT_ITEM_CM") +
          ",\n"
          "       CASE WHEN COALESCE(M.E1, 0) > 0\n"
          "            THEN COALESCE(M.E2, 0) - COALESCE(M.S, 0) + Q.PRD_ESTOQUE_ANTERIOR\n"
          "            ELSE - COALESCE(M.S, 0) + Q.PRD_ESTOQUE_ANTERIOR END AS QUANTIDADE\n"
          "  FROM (SELECT X.PRD, SUM(X.E1) AS E1, SUM(X.E2) AS E2, SUM(X.S) AS S,\n"
          "               MAX(X.ULTIMO_ID) AS ULTIMO_ID, MAX(X.ULTIMO_CADASTRO) AS "
          "ULTIMO_CADASTRO\n"
          "          FROM (SELECT P.PRD_ID AS PRD, CAST(NULL AS DECIMAL(18,4)) AS E1,\n"
          "                       CAST(NULL AS DECIMAL(18,4)) AS E2,\n"
          "                       CAST(NULL AS DECIMAL(18,4)) AS S,\n"
          "                       CAST(NULL AS INTEGER) AS ULTIMO_ID,\n"
          "                       CAST(NULL AS TIMESTAMP) AS ULTIMO_CADASTRO\n"
          "                  FROM EMP_PRODUTO P WHERE P.PRD_FKSIT_ID = 1\n"
          "                UNION ALL\n"
          "                SELECT I.NFEI_FKPRD_ID, I.NFEI_PRDQTDEMOV, NULL, NULL, NULL, NULL\n"
          "                  FROM EMP_ENTRADAI I WHERE I.NFEI_DTCAD" +
          ate +
          "\n"
          "                UNION ALL\n"
          "                SELECT I.NFEI_FKPRD_ID, NULL, I.NFEI_PRDQTDEMOV, NULL, I.NFEI_ID,\n"
          "                       I.NFEI_DTCAD\n"
          "                  FROM EMP_ENTRADA E JOIN EMP_ENTRADAI I ON I.NFEI_NFE_ID = E.NFE_ID\n"
          "                 WHERE E.NFE_DTMOVIMENTO" +
          ate +
          "\n"
          "                UNION ALL\n"
          "                SELECT S.NFSI_FKPRD_ID, NULL, NULL, S.NFSI_PRD_QTD_MOV, NULL, NULL\n"
          "                  FROM EMP_NFS N JOIN EMP_NFSI S ON S.NFSI_NFS_ID = N.NFS_ID\n"
          "                 WHERE N.NFS_PED_DTEMISSAO" +
          ate +
          ") X\n"
          "         GROUP BY X.PRD) M\n"
          "  JOIN EMP_PRODUTO Q ON Q.PRD_ID = M.PRD\n"
          "  LEFT JOIN EMP_ENTRADAI L\n"
          "    ON L.NFEI_ID = M.ULTIMO_ID AND L.NFEI_DTCAD = M.ULTIMO_CADASTRO\n"
          " WHERE Q.PRD_FKSIT_ID = 1\n"
          " ORDER BY 1"};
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

// The products moved in the period with the averages of their items, per branch (RAMO):
// purchases (1), sales (2) and point-of-sale documents (3), ordered by code and branch, so
// that the first row of a code is always the same one. Purchases and sales count as their
// record 50 does (movement and issue date), point-of-sale documents by the authorisation date
// of their return; a return without its document (a discarded number) brings no product.
Consulta ProdutosMovidos() {
  const std::string grupo =
      " GROUP BY P.PRD_ID, I.ICM_ALQT, P.PRD_NOMECOMP, UM.UND_APELIDO, P.PRD_NCM\n";
  return {"Registro75",
          Produto("       AVG(NE.NFEI_IPIALIQUOTA) AS ALIQUOTA_IPI,\n"
                  "       AVG(NE.NFEI_ICMSREDUCAO) AS PERCENTUAL_REDUCAO,\n"
                  "       AVG(NE.NFEI_ICMSSUBBASENF) AS BASE_SUBSTITUICAO",
                  "1") +
              "  FROM EMP_ENTRADA N\n"
              "  JOIN EMP_ENTRADAI NE ON NE.NFEI_NFE_ID = N.NFE_ID\n"
              "  JOIN EMP_PRODUTO P ON P.PRD_ID = NE.NFEI_FKPRD_ID\n" +
              kIcmsEUnidade + " WHERE " + Periodo("N.NFE_DTMOVIMENTO") + "\n" + grupo + "UNION\n" +
              Produto("       AVG(NF.NFSI_IPI_PER_ALQ), AVG(NF.NFSI_ICMS_PRC_REDUCAO),\n"
                      "       AVG(NF.NFSI_ICMS_SUB_BASE_CALCULO)",
                      "2") +
              "  FROM EMP_NFS NS\n"
              "  JOIN EMP_NFSI NF ON NF.NFSI_NFS_ID = NS.NFS_ID\n"
              "  JOIN EMP_PRODUTO P ON P.PRD_ID = NF.NFSI_FKPRD_ID\n" +
              kIcmsEUnidade + " WHERE " + Periodo("NS.NFS_PED_DTEMISSAO") + "\n" + grupo +
              "UNION\n" +
              Produto("       AVG(PDVI.PDVI_IPI_PER_ALQ), AVG(PDVI.PDVI_ICMS_PRC_REDUCAO),\n"
                      "       AVG(PDVI.PDVI_ICMS_SUB_BASE_CALCULO)",
                      "3") +
              // "+ 0" keeps the engine from driving the join by the product's key, which
              // walks every coupon item of the history: the authorisation date drives.
              "  FROM EMP_PDV_RETORNO PR\n"
              "  JOIN EMP_PDV PDV ON PDV.PDV_ID = PR.PDVR_FKPDV_ID + 0\n"
              "  JOIN EMP_PDVI PDVI ON PDVI.PDVI_PDV_ID = PDV.PDV_ID + 0\n"
              "  JOIN EMP_PRODUTO P ON P.PRD_ID = PDVI.PDVI_FKPRD_ID + 0\n" +
              kIcmsEUnidade + " WHERE " + Periodo("PR.PDVR_DATA_AUTORIZACAO") + "\n" + grupo +
              " ORDER BY 1, 9"};
}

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

// Every active product with its ICMS rate and unit, and the averages of its entries moved
// before the inventory date (one marker): IPI rate, ICMS reduction and substitution base, 0
// when it has none. The averages of every product come from one pass over the entries, in
// which every active product takes part with empty values (which averages ignore), so that a
// product without entries has its row too.
Consulta ProdutosDoInventario() {
  return {
      "Registro75I",
      "SELECT P.PRD_ID AS CODIGO, COALESCE(I.ICM_ALQT, 0) AS ALIQUOTA_ICMS,\n"
      "       P.PRD_NOMECOMP AS DESCRICAO, UM.UND_APELIDO AS UNIDADE, P.PRD_NCM AS NCM,\n"
      "       COALESCE(M.ALIQUOTA_IPI, 0) AS ALIQUOTA_IPI,\n"
      "       COALESCE(M.PERCENTUAL_REDUCAO, 0) AS PERCENTUAL_REDUCAO,\n"
      "       COALESCE(M.BASE_SUBSTITUICAO, 0) AS BASE_SUBSTITUICAO\n"
      "  FROM (SELECT X.PRD, AVG(X.IPI) AS ALIQUOTA_IPI, AVG(X.REDUCAO) AS PERCENTUAL_REDUCAO,\n"
      "               AVG(X.BASE_ST) AS BASE_SUBSTITUICAO\n"
      "          FROM (SELECT A.PRD_ID AS PRD, CAST(NULL AS DECIMAL(18,4)) AS IPI,\n"
      "                       CAST(NULL AS DECIMAL(18,4)) AS REDUCAO,\n"
      "                       CAST(NULL AS DECIMAL(18,4)) AS BASE_ST\n"
      "                  FROM EMP_PRODUTO A WHERE A.PRD_FKSIT_ID = 1\n"
      "                UNION ALL\n"
      "                SELECT E.NFEI_FKPRD_ID, E.NFEI_IPIALIQUOTA, E.NFEI_ICMSREDUCAO,\n"
      "                       E.NFEI_ICMSSUBBASENF\n"
      "                  FROM EMP_ENTRADA N JOIN EMP_ENTRADAI E ON E.NFEI_NFE_ID = N.NFE_ID\n"
      "                 WHERE N.NFE_DTMOVIMENTO < CAST(" +
          Marcador::DataInventario +
          " AS DATE)) X\n"
          "         GROUP BY X.PRD) M\n"
          "  JOIN EMP_PRODUTO P ON P.PRD_ID = M.PRD\n" +
          kIcmsEUnidade +
          " WHERE P.PRD_FKSIT_ID = 1\n"
          " ORDER BY 1"};
}

}  // namespace sintegra::consultas
