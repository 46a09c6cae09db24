/*
 * Builds the fixed SQL text for each record of the file and wraps it as a named Consulta with the
 * markers its placeholders take. Private Texto functions assemble each statement from shared
 * fragments (NoDia, Vendas, kComprasComParte, UltimaEntrada, RegraL), and the public RegistroNN
 * functions pair that text with start/end, day/month/year, invoice-number or inventory-date
 * markers. Most invoice statements union a purchases branch, a sales branch read through the
 * authorisation return table and a discarded-sales branch, each with its own placeholders. Nothing
 * here touches a database: the functions only return strings and share no state.
 */
#include "extraction/tests/literal_statements.h"

#include <string>

namespace sintegra::literal {
namespace {

using M = Marcador;

// Matches any moment of one calendar day by comparing day, month and year separately, so it works
// on a timestamp column without casting. It adds three placeholders in day, month, year order, the
// order the Dia, Mes, Ano markers of Registro61 follow.
std::string NoDia(const std::string& coluna) {
  return "EXTRACT(DAY FROM " + coluna + ") = ? AND EXTRACT(MONTH FROM " + coluna +
         ") = ? AND EXTRACT(YEAR FROM " + coluna + ") = ?";
}

// The company is the entity whose class is 'LIC'. No address type is filtered, so an entity with
// several addresses yields one row per address; the telephone is the area code and number
// concatenated.
std::string TextoRegistro10() {
  return "select e.ent_cnpjcpf as CNPJ, doc.entdj_insce as INSCRICAO_ESTADUAL, "
         "e.ent_nome as RAZAO_SOCIAL, c.cid_nome as CIDADE, u.uf_apelido as ESTADO, "
         "doc.entdj_crt as TIPO, en.ente_tel1ddd || en.ente_tel1 as TELEFONE_FAX "
         "from ent e "
         "inner join ent_doc doc on e.ent_id = doc.entd_fkent_id "
         "inner join ent_end en on e.ent_id = en.ente_fkent_id "
         "inner join cid c on en.ente_fkcid_id = c.cid_id "
         "inner join uf u on c.cid_fkuf_id = u.uf_id "
         "where e.ent_idclasse = 'LIC'";
}

// Unlike record 10, only the address of type 1 is read, so a company with one main address gives
// one row.
std::string TextoRegistro11() {
  return "select en.ente_end as ENDERECO, en.ente_no as NUMERO, en.ente_compl as COMPLEMENTO, "
         "en.ente_bai as BAIRRO, en.ente_cep as CEP, e.ent_responsavel as NOME, "
         "en.ente_tel1ddd || en.ente_tel1 as TELEFONE "
         "from ent_end en inner join ent e on en.ente_fkent_id = e.ent_id "
         "where e.ent_idclasse = 'LIC' and en.ente_tipo = 1";
}

// Three branches share one column list: purchases, sales and discarded sales, told apart by the
// last column ('ENTRADA', 'SAIDA', 'LIXO_SAIDA'). Purchases are grouped per invoice, operation
// code and rate, so an invoice with items at 7% and 18% gives two rows: each sums its own items'
// value, base and ICMS while VALOR_TOTAL and ISENTAS repeat the invoice's header. Sales are dated
// by order issue but chosen by authorisation date. Discarded sales are matched to the return table
// by order number and carry zero amounts. Every branch drops model 65, has its own start/end pair,
// and the result is sorted by date then number.
std::string TextoRegistro50() {
  return "SELECT DISTINCT E.ENT_CNPJCPF AS CPFCNPJ, DOC.ENTDJ_INSCE AS INSCRICAO, "
         "NE.NFE_DTMOVIMENTO AS DATA_DOCUMENTO, U.UF_APELIDO AS ESTADO, "
         "NE.NFE_MODELONF AS MODELO, CAST(NE.NFE_SERIENF AS VARCHAR(10)) AS SERIE, "
         "NE.NFE_NF AS NUMERO, NEI.NFEI_LKNAT_CODIGO AS NATUREZA_OPERACAO, "
         "NE.NFE_EMISSOR_DOCUMENTO AS EMISSOR_DOCUMENTO, NE.NFE_VLRNF AS VALOR_TOTAL, "
         "SUM(NEI.NFEI_VLRITEMNF) AS VALOR_TOTAL_ALIQ, SUM(NEI.NFEI_ICMSBASE) AS "
         "BASE_CALCULO_ICMS, "
         "SUM(NEI.NFEI_ICMSVLR00) AS VALOR_ICMS, NE.NFE_ISENTAS_NAO_TRIBUTADAS AS ISENTAS, "
         "SUM(NEI.NFEI_VLROUTRASDESPNF) AS OUTRAS, NEI.NFEI_ICMSAL00 AS ALIQUOTA, "
         "'N' AS SITUACAO, '' AS COD_STATUS, '' AS COD_CANCELAMENTO, 'ENTRADA' AS TIPO "
         "FROM EMP_ENTRADA NE "
         "INNER JOIN EMP_ENTRADAI NEI ON NE.NFE_ID = NEI.NFEI_NFE_ID "
         "INNER JOIN ENT E ON E.ENT_ID = NE.NFE_FKEMITENTE_ID "
         "INNER JOIN ENT_DOC DOC ON E.ENT_ID = DOC.ENTD_FKENT_ID "
         "INNER JOIN ENT_END EN ON E.ENT_ID = EN.ENTE_FKENT_ID "
         "INNER JOIN CID C ON EN.ENTE_FKCID_ID = C.CID_ID "
         "INNER JOIN UF U ON C.CID_FKUF_ID = U.UF_ID "
         "WHERE CAST(NE.NFE_DTMOVIMENTO AS DATE) BETWEEN ? AND ? AND EN.ENTE_TIPO = 1 "
         "AND ne.nfe_modelonf <> '65' "
         "GROUP BY E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NE.NFE_DTMOVIMENTO, U.UF_APELIDO, "
         "NE.NFE_MODELONF, NE.NFE_SERIENF, NE.NFE_NF, NEI.NFEI_LKNAT_CODIGO, "
         "NE.NFE_EMISSOR_DOCUMENTO, NE.NFE_VLRNF, NE.NFE_ISENTAS_NAO_TRIBUTADAS, "
         "NEI.NFEI_ICMSAL00 "
         "UNION "
         "SELECT E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NS.NFS_PED_DTEMISSAO, U.UF_APELIDO, "
         "ret.nfsr_nf_modelo, ret.nfsr_nf_serie, RET.NFSR_NF_NUMERO, NSI.NFSI_LKCFOP_NOME, "
         "CAST(NS.NFS_NF_TIPO AS CHAR(1)), NS.NFS_VLR_TOTAL_NF, SUM(NSI.NFSI_PRD_VLR_TOTAL), "
         "SUM(NSI.NFSI_ICMS_BASE_CALCULO), SUM(NSI.NFSI_ICMS_VLR_ALQ), NS.NFS_ICMS_BASE_02, "
         "SUM(NSI.NFSI_VLR_OUTRAS_DESP_NF), NSI.NFSI_ICMS_PER_ALQ, "
         "SUBSTRING(NS.NFS_NF_STATUS FROM 1 FOR 1), RET.NFSR_RECIBO_CODSTATUS, "
         "RET.NFSR_CANCELA_CODSTATUS, 'SAIDA' "
         "FROM EMP_NFS NS "
         "INNER JOIN EMP_NFSI NSI ON NS.NFS_ID = NSI.NFSI_NFS_ID "
         "INNER JOIN ENT E ON NS.NFS_FKCLIENTE_ID = E.ENT_ID "
         "INNER JOIN ENT_DOC DOC ON E.ENT_ID = DOC.ENTD_FKENT_ID "
         "INNER JOIN ENT_END EN ON E.ENT_ID = EN.ENTE_FKENT_ID "
         "INNER JOIN CID C ON EN.ENTE_FKCID_ID = C.CID_ID "
         "INNER JOIN UF U ON C.CID_FKUF_ID = U.UF_ID "
         "RIGHT JOIN EMP_NFS_RETORNO RET ON NS.NFS_ID = RET.NFSR_FKNFS_ID "
         "WHERE CAST(RET.NFSR_DATA_AUTORIZACAO AS DATE) BETWEEN ? AND ? AND EN.ENTE_TIPO = 1 "
         "AND NS.NFS_ID IN (SELECT RET.NFSR_FKNFS_ID FROM EMP_NFS_RETORNO RET) "
         "AND ret.nfsr_nf_modelo <> '65' "
         "GROUP BY E.ENT_CNPJCPF, DOC.ENTDJ_INSCE, NS.NFS_PED_DTEMISSAO, U.UF_APELIDO, "
         "ret.nfsr_nf_modelo, ret.nfsr_nf_serie, RET.NFSR_NF_NUMERO, NSI.NFSI_LKCFOP_NOME, "
         "NS.NFS_NF_TIPO, NS.NFS_VLR_TOTAL_NF, NS.NFS_ICMS_BASE_02, NSI.NFSI_ICMS_PER_ALQ, "
         "NS.NFS_NF_STATUS, RET.NFSR_RECIBO_CODSTATUS, RET.NFSR_CANCELA_CODSTATUS "
         "UNION "
         "SELECT '', '', NSC.NFS_PED_DTEMISSAO, '', ret.nfsr_nf_modelo, ret.nfsr_nf_serie, "
         "RET.NFSR_NF_NUMERO, NSC.NFS_LKNAT_CODIGO, CAST(NSC.NFS_NF_TIPO AS CHAR(1)), "
         "0, 0, 0, 0, 0, 0, 0, SUBSTRING(NSC.NFS_NF_STATUS FROM 1 FOR 1), "
         "RET.NFSR_RECIBO_CODSTATUS, RET.NFSR_CANCELA_CODSTATUS, 'LIXO_SAIDA' "
         "FROM EMP_NFSLX NSC "
         "INNER JOIN EMP_NFSLXI NSCI ON NSC.NFS_ID = NSCI.NFSI_NFS_ID "
         "INNER JOIN ENT E ON NSC.NFS_FKCLIENTE_ID = E.ENT_ID "
         "INNER JOIN ENT_DOC DOC ON E.ENT_ID = DOC.ENTD_FKENT_ID "
         "INNER JOIN ENT_END EN ON E.ENT_ID = EN.ENTE_FKENT_ID "
         "INNER JOIN CID C ON EN.ENTE_FKCID_ID = C.CID_ID "
         "INNER JOIN UF U ON C.CID_FKUF_ID = U.UF_ID "
         "RIGHT JOIN EMP_NFS_RETORNO RET ON NSC.NFS_PED_NUMERO = RET.NFSR_PED_NUMERO "
         "WHERE CAST(RET.NFSR_DATA_AUTORIZACAO AS DATE) BETWEEN ? AND ? AND EN.ENTE_TIPO = 1 "
         "AND NSC.NFS_PED_NUMERO IN (SELECT RET.NFSR_PED_NUMERO FROM EMP_NFS_RETORNO RET) "
         "AND ret.nfsr_nf_modelo <> '65' "
         "ORDER BY 3, 7";
}

namespace {

// The sales and discarded-sales branches shared by the record 51 and 53 statements.
std::string Vendas(const std::string& colunasVenda, const std::string& colunasDescartada) {
  // Begins with UNION so it appends straight after a purchases branch; the caller's column lists
  // must match that branch in count and order. The right joins to the return table behave as inner
  // joins, because the WHERE conditions on en and ns/nsc reject return rows with no matching sale.
  // There is no GROUP BY: plain UNION drops duplicate rows, so items of one invoice sharing an
  // operation code collapse into one row. Adds two start/end pairs, one per branch.
  return "UNION "
         "select " +
         colunasVenda +
         " from emp_nfs ns "
         "inner join emp_nfsi nsi on ns.nfs_id = nsi.nfsi_nfs_id "
         "inner join ent e on ns.nfs_fkcliente_id = e.ent_id "
         "inner join ent_doc doc on ns.nfs_fkcliente_id = doc.entd_fkent_id "
         "inner join ent_end en on e.ent_id = en.ente_fkent_id "
         "inner join cid c on en.ente_fkcid_id = c.cid_id "
         "inner join uf u on c.cid_fkuf_id = u.uf_id "
         "right join emp_nfs_retorno ret on ns.nfs_id = ret.nfsr_fknfs_id "
         "where cast(ret.nfsr_data_autorizacao as date) between ? and ? and en.ente_tipo = 1 "
         "and ns.nfs_id in (select ret.nfsr_fknfs_id from emp_nfs_retorno ret) "
         "and ret.nfsr_nf_modelo <> '65' "
         "UNION "
         "select " +
         colunasDescartada +
         " from emp_nfslx nsc "
         "inner join emp_nfslxi nsci on nsc.nfs_id = nsci.nfsi_nfs_id "
         "inner join ent e on nsc.nfs_fkcliente_id = e.ent_id "
         "inner join ent_doc doc on nsc.nfs_fkcliente_id = doc.entd_fkent_id "
         "inner join ent_end en on e.ent_id = en.ente_fkent_id "
         "inner join cid c on en.ente_fkcid_id = c.cid_id "
         "inner join uf u on c.cid_fkuf_id = u.uf_id "
         "right join emp_nfs_retorno ret on nsc.nfs_ped_numero = ret.nfsr_ped_numero "
         "where cast(ret.nfsr_data_autorizacao as date) between ? and ? and en.ente_tipo = 1 "
         "and nsc.nfs_ped_numero in (select ret.nfsr_ped_numero from emp_nfs_retorno ret) "
         "and ret.nfsr_nf_modelo <> '65'";
}

// The FROM and WHERE of the purchases branch, joined to the issuer's main address (type 1); it
// carries one start/end pair and ends with a space so the UNION of Vendas can follow.
constexpr const char* kComprasComParte =
    " from emp_entrada ne "
    "inner join emp_entradai nei on ne.nfe_id = nei.nfei_nfe_id "
    "inner join ent e on e.ent_id = ne.nfe_fkemitente_id "
    "inner join ent_doc doc on e.ent_id = doc.entd_fkent_id "
    "inner join ent_end en on e.ent_id = en.ente_fkent_id "
    "inner join cid c on en.ente_fkcid_id = c.cid_id "
    "inner join uf u on c.cid_fkuf_id = u.uf_id "
    "where cast(ne.nfe_dtmovimento as date) between ? and ? and en.ente_tipo = 1 ";

}  // namespace

// Fifteen columns in each branch. Purchases take IPI and exempt amounts from the invoice header;
// like Vendas, rows are deduplicated per operation code by the UNION. Only the discarded-sales
// branch fills COD_CANCELAMENTO from the return table; the sales branch leaves it empty. Three
// start/end pairs in total.
std::string TextoRegistro51() {
  return std::string(
             "select e.ent_cnpjcpf as CPFCNPJ, doc.entdj_insce as INSCRICAO, "
             "ne.nfe_dtmovimento as DATA_DOCUMENTO, u.uf_apelido as ESTADO, "
             "cast(ne.nfe_serienf as varchar(10)) as SERIE, ne.nfe_nf as NUMERO, "
             "nei.nfei_lknat_codigo as NATUREZA_OPERACAO, ne.nfe_vlrnf as VALOR_TOTAL, "
             "ne.nfe_ipivlr as VALOR_IPI, ne.nfe_isentas_nao_tributadas as ISENTAS, "
             "ne.nfe_ipioutrosfreteperc as OUTROS_IPI, '  ' as BRANCO, 'N' as SITUACAO, "
             "'' as COD_STATUS, '' as COD_CANCELAMENTO") +
         kComprasComParte +
         Vendas(
             "e.ent_cnpjcpf, doc.entdj_insce, ns.nfs_ped_dtemissao, u.uf_apelido, "
             "ret.nfsr_nf_serie, ret.nfsr_nf_numero, nsi.nfsi_lkcfop_nome, "
             "ns.nfs_vlr_total_nf, ns.nfs_ipi_vlr, ns.nfs_icms_base_02, "
             "ns.nfs_ipi_outros_frete_perc, '  ', substring(ns.nfs_nf_status from 1 for 1), "
             "ret.nfsr_recibo_codstatus, ''",
             "'', '', nsc.nfs_ped_dtemissao, '', ret.nfsr_nf_serie, ret.nfsr_nf_numero, "
             "nsci.nfsi_lkcfop_nome, 0, 0, 0, 0, '  ', "
             "substring(nsc.nfs_nf_status from 1 for 1), ret.nfsr_recibo_codstatus, "
             "ret.nfsr_cancela_codstatus");
}

// Substitution amounts come from invoice headers in all three branches, sixteen columns each; the
// issuer column of sales is the first character of the invoice type cast to CHAR(1). Three
// start/end pairs.
std::string TextoRegistro53() {
  return std::string(
             "select e.ent_cnpjcpf as CPFCNPJ, doc.entdj_insce as INSCRICAO, "
             "ne.nfe_dtmovimento as DATA_DOCUMENTO, u.uf_apelido as ESTADO, "
             "ne.nfe_modelonf as MODELO, cast(ne.nfe_serienf as varchar(10)) as SERIE, "
             "ne.nfe_nf as NUMERO, nei.nfei_lknat_codigo as NATUREZA_OPERACAO, "
             "ne.nfe_emissor_documento as EMISSOR_DOCUMENTO, "
             "ne.nfe_icmssubbasenf as BASE_CALCULO_ICMS_SUBSTITUIDA, "
             "ne.nfe_icmssubvlrnf as VALOR_ICMS_SUBSTITUIDA, ne.nfe_vlroutrasdesp as OUTRAS, "
             "'N' as SITUACAO, ' ' as BRANCOS, '' as COD_STATUS, '' as COD_CANCELAMENTO") +
         kComprasComParte +
         Vendas(
             "e.ent_cnpjcpf, doc.entdj_insce, ns.nfs_ped_dtemissao, u.uf_apelido, "
             "ret.nfsr_nf_modelo, ret.nfsr_nf_serie, ret.nfsr_nf_numero, "
             "nsi.nfsi_lkcfop_nome, cast(ns.nfs_nf_tipo as char(1)), ns.nfs_icms_sub_base, "
             "ns.nfs_icms_sub_vlr, ns.nfs_vlr_outrasdesp_nf, "
             "substring(ns.nfs_nf_status from 1 for 1), ' ', ret.nfsr_recibo_codstatus, ''",
             "'', '', nsc.nfs_ped_dtemissao, '', ret.nfsr_nf_modelo, ret.nfsr_nf_serie, "
             "ret.nfsr_nf_numero, nsci.nfsi_lkcfop_nome, cast(nsc.nfs_nf_tipo as char(1)), "
             "0, 0, 0, substring(nsc.nfs_nf_status from 1 for 1), ' ', "
             "ret.nfsr_recibo_codstatus, ret.nfsr_cancela_codstatus");
}

// Items of one invoice number within the period: each branch takes start, end and number, in that
// order, matching the markers of Registro54. The purchase number is cast to VARCHAR(15) to compare
// with the text bound for the number. Sorted by date (column 17), then number, then item order, so
// items of equal-numbered invoices of different dates stay apart.
std::string TextoRegistro54() {
  return "select e.ent_cnpjcpf as CPFCNPJ, ne.nfe_modelonf as MODELO, ne.nfe_serienf as SERIE, "
         "ne.nfe_nf as NUMERO, nfi.nfei_lknat_codigo as NATUREZA_OPERACAO, "
         "nfi.nfei_prd_cst as CST, nfi.nfei_prd_numero_ordem as NUMERO_ITEM, "
         "nfi.nfei_fkprd_id as CODIGO, nfi.nfei_lkprd_nome as DESCRICAO, "
         "nfi.nfei_prdqtdemov as QUANTIDADE, nfi.nfei_vlritemnf as VALOR_TOTAL, "
         "nfi.nfei_prd_vlr_desconto as VALOR_DESCONTO, nfi.nfei_icmsbase as ICMS_BASE, "
         "nfi.nfei_icmssubbasenf as ICMS_BASE_ST, nfi.nfei_ipivalor as VALOR_IPI, "
         "nfi.nfei_icmsal00 as ALIQUOTA_ICMS, cast(ne.nfe_dtmovimento as date) as DATA, "
         "'Entrada' as OPERACAO "
         "from emp_entradai nfi "
         "inner join emp_entrada ne on ne.nfe_id = nfi.nfei_nfe_id "
         "inner join ent e on e.ent_id = ne.nfe_fkemitente_id "
         "inner join ent_doc doc on doc.entd_fkent_id = e.ent_id "
         "where cast(ne.nfe_dtmovimento as date) between ? and ? "
         "and cast(ne.nfe_nf as varchar(15)) = ? "
         "union "
         "select e.ent_cnpjcpf, ns.nfs_nf_modelo, ns.nfs_nf_serie, ret.nfsr_nf_numero, "
         "nsi.nfsi_lkcfop_nome, nsi.nfsi_prd_cst, nsi.nfsi_prd_numero_ordem, "
         "nsi.nfsi_fkprd_id, nsi.nfsi_lkprd_nome, nsi.nfsi_prd_qtd_mov, nsi.nfsi_prd_vlr_total, "
         "nsi.nfsi_prd_vlr_desconto, nsi.nfsi_icms_base_calculo, "
         "nsi.nfsi_icms_sub_base_calculo, ns.nfs_ipi_vlr, nsi.nfsi_icms_per_alq, "
         "ns.nfs_nf_dtemissao, 'Saida' "
         "from emp_nfsi nsi "
         "inner join emp_nfs ns on nsi.nfsi_nfs_id = ns.nfs_id "
         "inner join ent e on e.ent_id = ns.nfs_fkcliente_id "
         "right join emp_nfs_retorno ret on ns.nfs_id = ret.nfsr_fknfs_id "
         "where cast(ret.nfsr_data_autorizacao as date) between ? and ? "
         "and ret.nfsr_nf_numero = ? and ret.nfsr_nf_modelo <> '65' "
         "order by 17, 4, 7";
}

// Reads every GNRE row with no date filter, hence no placeholders.
std::string TextoRegistro55() {
  return "select * from emp_gnre";
}

// Each 60 statement reads all columns of its table for emission dates between the period's start
// and end, one pair of placeholders.
std::string TextoRegistro60M() {
  return "select * from EMP_ECF_MODELO m where m.ecfm_data_emissao between ? and ?";
}
std::string TextoRegistro60A() {
  return "select * from EMP_ECF_ANALITICO a where a.ecfa_data_emissao between ? and ?";
}
std::string TextoRegistro60I() {
  return "select * from EMP_ECF_ITENS i where i.ecfi_data_emissao between ? and ?";
}
std::string TextoRegistro60D() {
  return "select * from EMP_ECF_ITENS d where d.ecfi_data_emissao between ? and ?";
}
std::string TextoRegistro60R() {
  return "select * from EMP_ECF_ITENS r where r.ecfi_data_emissao between ? and ?";
}

// Builds the subselect tails for the daily summary of model 65 documents: s1 and s2 for sales, p1
// to p4 for the point of sale. Each tail closes the parenthesis its subselect opens and brings its
// own NoDia placeholders.
std::string TextoRegistro61() {
  // Re-aliases ns and ret inside the subselect, so its result does not depend on the outer row: it
  // covers every non-55 return authorised on the bound day.
  const std::string s1 =
      " from emp_nfs ns right join emp_nfs_retorno ret on ns.nfs_id = ret.nfsr_fknfs_id "
      "where ret.nfsr_nf_modelo <> '55' and " +
      NoDia("ret.nfsr_data_autorizacao") + ")";
  // Adds the item table for the sums of base, ICMS and other expenses, which live on items rather
  // than the invoice.
  const std::string s2 =
      " from emp_nfs ns inner join emp_nfsi nsi on ns.nfs_id = nsi.nfsi_nfs_id "
      "right join emp_nfs_retorno ret on ns.nfs_id = ret.nfsr_fknfs_id "
      "where ret.nfsr_nf_modelo <> '55' and " +
      NoDia("ret.nfsr_data_autorizacao") + ")";
  const std::string juncaoP1 =
      " from emp_pdv pdv right join emp_pdv_retorno pr on pdv.pdv_id = pr.pdvr_fkpdv_id ";
  // Keeps only point-of-sale returns with status '100' or '103' whose sale row exists in the
  // return table.
  const std::string filtroP1 =
      "where pr.pdvr_nf_modelo <> '55' and " + NoDia("pr.pdvr_data_autorizacao") +
      " and pdv.pdv_id in (select pr.pdvr_fkpdv_id from emp_pdv_retorno pr) "
      "and (pr.pdvr_recibo_codstatus = '100' or pr.pdvr_recibo_codstatus = '103')";
  // Used for the lowest number; p2, used for the highest, also requires model '65'.
  const std::string p1 = juncaoP1 + filtroP1 + ")";
  const std::string p2 = juncaoP1 + filtroP1 + " and pr.pdvr_nf_modelo = '65')";
  // Used for the total value: only the model and the day filter apply, without the status or
  // existence conditions of p1.
  const std::string p3 =
      juncaoP1 + "where pr.pdvr_nf_modelo <> '55' and " + NoDia("pr.pdvr_data_autorizacao") + ")";
  // Item-level sums for the point of sale, same filters as p2, shared by base, ICMS and other
  // expenses.
  const std::string p4 =
      " from emp_pdv pdv inner join emp_pdvi pdvi on pdv.pdv_id = pdvi.pdvi_pdv_id "
      "right join emp_pdv_retorno pr on pdv.pdv_id = pr.pdvr_fkpdv_id " +
      filtroP1 + " and pr.pdvr_nf_modelo = '65')";
  // The issue date is a DATE and the point of sale's authorisation a TIMESTAMP, which a
  // dialect 3 UNION does not join: the date is widened to a timestamp (midnight), nothing else.
  return "select distinct cast(ns.nfs_nf_dtemissao as timestamp) as DATA_DOCUMENTO, "
         "ret.nfsr_nf_modelo as MODELO, "
         "ret.nfsr_nf_serie as SERIE, '' as SUB_SERIE, "
         "(select min(ret.nfsr_nf_numero)" +
         s1 + " as NUMERO_INICIAL, (select max(ret.nfsr_nf_numero)" + s1 +
         " as NUMERO_FINAL, (select sum(ns.nfs_vlr_total_nf)" + s1 +
         " as VALOR_TOTAL, (select sum(nsi.nfsi_icms_base_calculo)" + s2 +
         " as BASE_CALCULO_ICMS, (select sum(nsi.nfsi_icms_vlr_alq)" + s2 +
         " as VALOR_ICMS, sum(ns.nfs_icms_base_02) as ISENTAS, "
         "(select sum(nsi.nfsi_vlr_outras_desp_nf)" +
         s2 +
         " as OUTRAS, nsi.nfsi_icms_per_alq as ALIQUOTA "
         "from emp_nfs ns inner join emp_nfsi nsi on ns.nfs_id = nsi.nfsi_nfs_id "
         "right join emp_nfs_retorno ret on ns.nfs_id = ret.nfsr_fknfs_id "
         "where " +
         NoDia("ret.nfsr_data_autorizacao") +
         " and ns.nfs_id in (select ret.nfsr_fknfs_id from emp_nfs_retorno ret) "
         "and ret.nfsr_nf_modelo = '65' "
         "and (ret.nfsr_recibo_codstatus = '100' or ret.nfsr_recibo_codstatus = '103') "
         "group by ns.nfs_nf_dtemissao, ret.nfsr_nf_modelo, ret.nfsr_nf_serie, "
         "nsi.nfsi_icms_per_alq "
         "union "
         "select distinct pr.pdvr_data_autorizacao, pr.pdvr_nf_modelo, pr.pdvr_nf_serie, '', "
         "(select min(pr.pdvr_nf_numero)" +
         p1 + ", (select max(pr.pdvr_nf_numero)" + p2 + ", (select sum(pdv.pdv_vlr_total_nf)" + p3 +
         ", (select sum(pdvi.pdvi_icms_base_calculo)" + p4 +
         ", (select sum(pdvi.pdvi_icms_vlr_alq)" + p4 +
         ", sum(pdv.pdv_icms_base_02), (select sum(pdvi.pdvi_vlr_outras_desp_nf)" + p4 +
         ", pdvi.pdvi_icms_per_alq "
         "from emp_pdv pdv inner join emp_pdvi pdvi on pdv.pdv_id = pdvi.pdvi_pdv_id "
         "right join emp_pdv_retorno pr on pdv.pdv_id = pr.pdvr_fkpdv_id "
         "where " +
         NoDia("pr.pdvr_data_autorizacao") +
         " and pdv.pdv_id in (select pr.pdvr_fkpdv_id from emp_pdv_retorno pr) "
         "and pr.pdvr_nf_modelo = '65' "
         "and (pr.pdvr_recibo_codstatus = '100' or pr.pdvr_recibo_codstatus = '103') "
         "group by pr.pdvr_data_autorizacao, pr.pdvr_nf_modelo, pr.pdvr_nf_serie, "
         "pdvi.pdvi_icms_per_alq";
}

// Per product and ICMS rate, sums quantity, gross value and base of model 65 documents authorised
// with status '100' or '103' in the period, first from sales then from the point of sale. A
// product sold at one rate in both sources gives two rows, since UNION only merges rows identical
// in every column. Two start/end pairs.
std::string TextoRegistro61R() {
  return "select nsi.nfsi_fkprd_id as CODIGO_ITEM, sum(nsi.nfsi_prd_qtd_mov) as QUANTIDADE, "
         "sum(nsi.nfsi_prd_vlr_total) as VALOR_BRUTO, "
         "sum(nsi.nfsi_icms_base_calculo) as ICMS_BASE, nsi.nfsi_icms_per_alq as ALIQUOTA_ICMS "
         "from emp_nfsi nsi inner join emp_nfs ns on ns.nfs_id = nsi.nfsi_nfs_id "
         "right join emp_nfs_retorno ret on ns.nfs_id = ret.nfsr_fknfs_id "
         "where cast(ret.nfsr_data_autorizacao as date) between ? and ? "
         "and NS.NFS_ID in (select RET.NFSR_FKNFS_ID from EMP_NFS_RETORNO RET) "
         "and ret.nfsr_nf_modelo = '65' "
         "and (ret.nfsr_recibo_codstatus = '100' or ret.nfsr_recibo_codstatus = 103) "
         "group by nsi.nfsi_fkprd_id, nsi.nfsi_icms_per_alq "
         "union "
         "select PDVI.PDVI_fkprd_id, sum(PDVI.PDVI_prd_qtd_mov), sum(PDVI.PDVI_prd_vlr_total), "
         "sum(PDVI.PDVI_icms_base_calculo), PDVI.PDVI_icms_per_alq "
         "from emp_pdvi pdvi inner join emp_pdv pdv on pdv.pdv_id = pdvi.pdvi_pdv_id "
         "right join emp_pdv_retorno pr on PDV.PDV_id = pr.pdvr_fkpdv_id "
         "where cast(pr.pdvr_data_autorizacao as date) between ? and ? "
         "and PDV.PDV_ID in (select pr.pdvr_FKPDV_ID from emp_pdv_retorno pr) "
         "and pr.pdvr_nf_modelo = '65' "
         "and (pr.pdvr_recibo_codstatus = '100' or pr.pdvr_recibo_codstatus = 103) "
         "group by PDVI.PDVI_fkprd_id, PDVI.PDVI_icms_per_alq "
         "order by 1";
}

namespace {

// Value of a column from the product's purchase item with the highest id among purchases moved up
// to the bound date, also required to carry the latest registration date among them; when those
// two conditions pick different items the result is NULL. It adds two placeholders, both the
// inventory date.
std::string UltimaEntrada(const std::string& coluna) {
  return "(SELECT EI." + coluna +
         " FROM EMP_ENTRADAI EI WHERE EI.NFEI_FKPRD_ID = Q.PRD_ID "
         "AND EI.NFEI_ID = (SELECT MAX(I2.NFEI_ID) FROM EMP_ENTRADAI I2 "
         "INNER JOIN EMP_ENTRADA E2 ON I2.NFEI_NFE_ID = E2.NFE_ID "
         "WHERE I2.NFEI_FKPRD_ID = Q.PRD_ID AND CAST(E2.NFE_DTMOVIMENTO AS DATE) <= ?) "
         "AND EI.NFEI_DTCAD = (SELECT MAX(I3.NFEI_DTCAD) FROM EMP_ENTRADAI I3 "
         "INNER JOIN EMP_ENTRADA E3 ON I3.NFEI_NFE_ID = E3.NFE_ID "
         "WHERE I3.NFEI_FKPRD_ID = Q.PRD_ID AND CAST(E3.NFE_DTMOVIMENTO AS DATE) <= ?))";
}

// Uses the last purchase's value when it is above zero, else the product's average cost; a NULL
// from UltimaEntrada becomes 0 and so also falls back. Example: last unit price 0 with average
// cost 4.50 gives 4.50. Each call adds four inventory-date placeholders.
std::string RegraL(const std::string& coluna, const std::string& alias) {
  return "CASE WHEN COALESCE(" + UltimaEntrada(coluna) + ", 0) > 0 THEN " + UltimaEntrada(coluna) +
         " ELSE Q.PRD_CUSTOMEDIO END AS " + alias;
}

}  // namespace

// Inventory of active products (situation 1) at the inventory date, one placeholder repeated
// twenty times: four per RegraL column and four in the quantity.
std::string TextoRegistro74() {
  // Tests for purchases by item registration date, while e2 sums them by the invoice's movement
  // date.
  const std::string e1 =
      "(SELECT COALESCE(SUM(I.NFEI_PRDQTDEMOV), 0) FROM EMP_ENTRADAI I "
      "WHERE I.NFEI_FKPRD_ID = Q.PRD_ID AND CAST(I.NFEI_DTCAD AS DATE) <= ?)";
  const std::string e2 =
      "(SELECT COALESCE(SUM(I.NFEI_PRDQTDEMOV), 0) FROM EMP_ENTRADAI I "
      "INNER JOIN EMP_ENTRADA E ON I.NFEI_NFE_ID = E.NFE_ID "
      "WHERE I.NFEI_FKPRD_ID = Q.PRD_ID AND CAST(E.NFE_DTMOVIMENTO AS DATE) <= ?)";
  // Sales quantity by order issue date, used in both arms of the CASE.
  const std::string s =
      "(SELECT COALESCE(SUM(S.NFSI_PRD_QTD_MOV), 0) FROM EMP_NFSI S "
      "INNER JOIN EMP_NFS N ON S.NFSI_NFS_ID = N.NFS_ID "
      "WHERE S.NFSI_FKPRD_ID = Q.PRD_ID AND CAST(N.NFS_PED_DTEMISSAO AS DATE) <= ?)";
  // Quantity is purchases minus sales plus the previous stock when e1 is positive, else previous
  // stock minus sales. Example: previous 10, purchases 5, sales 3 gives 12; with no purchase
  // registered by the date it gives 10 minus 3, that is 7.
  return "SELECT Q.PRD_ID AS COD_ITEM, Q.PRD_PCOVENDA_EMB1 AS VL_UNIT_ITEM_PV, " +
         RegraL("NFEI_PRDVLRUNITARIO", "VL_UNIT_ITEM_PU") + ", " +
         RegraL("NFEI_VLRCUSTOCONTABIL", "VL_UNIT_ITEM_CC") + ", " +
         RegraL("NFEI_VLRCUSTODECOMPRA", "VL_UNIT_ITEM_UC") + ", " +
         RegraL("NFEI_VLRCUSTOMEDIO", "VL_UNIT_ITEM_CM") + ", CASE WHEN " + e1 + " > 0 THEN " + e2 +
         " - " + s + " + Q.PRD_ESTOQUE_ANTERIOR ELSE - " + s +
         " + Q.PRD_ESTOQUE_ANTERIOR END AS QUANTIDADE "
         "FROM EMP_PRODUTO Q WHERE Q.PRD_FKSIT_ID = 1 ORDER BY COD_ITEM";
}

// Products moved in the period through purchases (by movement date), sales and point of sale (both
// by authorisation date), with averages of IPI rate, reduction and substitution base per branch.
// The inner joins to the ICMS and unit tables leave out any product lacking either row. The issuer
// or type column is grouped too, so a product can yield several rows. Three start/end pairs.
std::string TextoRegistro75() {
  const std::string cabeca =
      "select p.prd_id as CODIGO, i.icm_alqt as ALIQUOTA_ICMS, p.prd_nomecomp as DESCRICAO, "
      "um.und_apelido as UNIDADE, p.prd_ncm as NCM, ";
  const std::string base =
      " from emp_produto p inner join emp_icms i on p.prd_fkicm_id = i.icm_id "
      "inner join emp_produto_undmedida um on p.prd_fkund1_id = um.und_id ";
  // Ends with a comma because each branch appends its own issuer or type column to the grouping.
  const std::string grupo =
      " group by p.prd_id, i.icm_alqt, p.prd_nomecomp, um.und_apelido, p.prd_ncm, ";
  return cabeca +
         "avg(ne.nfei_ipialiquota) as ALIQUOTA_IPI, avg(ne.nfei_icmsreducao) as "
         "PERCENTUAL_REDUCAO, avg(ne.nfei_icmssubbasenf) as BASE_SUBSTITUICAO, "
         "n.nfe_emissor_documento as EMI" +
         base +
         "inner join emp_entradai ne on ne.nfei_fkprd_id = p.prd_id "
         "inner join emp_entrada n on n.nfe_id = ne.nfei_nfe_id "
         "where cast(n.nfe_dtmovimento as date) between ? and ?" +
         grupo +
         "n.nfe_emissor_documento "
         "union " +
         cabeca +
         "avg(nf.nfsi_ipi_per_alq), avg(nf.nfsi_icms_prc_reducao), "
         "avg(nf.nfsi_icms_sub_base_calculo), ns.nfs_nf_tipo" +
         base +
         "inner join emp_nfsi nf on nf.nfsi_fkprd_id = p.prd_id "
         "inner join emp_nfs ns on nf.nfsi_nfs_id = ns.nfs_id "
         "right join emp_nfs_retorno ret on ret.nfsr_fknfs_id = ns.nfs_id "
         "where cast(ret.nfsr_data_autorizacao as date) between ? and ?" +
         grupo +
         "ns.nfs_nf_tipo "
         "union " +
         cabeca +
         "avg(pdvi.pdvi_ipi_per_alq), avg(pdvi.pdvi_icms_prc_reducao), "
         "avg(pdvi.pdvi_icms_sub_base_calculo), pdv.pdv_nf_tipo" +
         base +
         "inner join emp_pdvi pdvi on pdvi.pdvi_fkprd_id = p.prd_id "
         "inner join emp_pdv pdv on pdvi.pdvi_pdv_id = pdv.pdv_id "
         "right join emp_pdv_retorno pr on pr.pdvr_fkpdv_id = pdv.pdv_id "
         "where cast(pr.pdvr_data_autorizacao as date) between ? and ?" +
         grupo + "pdv.pdv_nf_tipo";
}

// Every active product, with averages over purchases moved strictly before the inventory date
// (record 74 counts up to and including it), zero when the product has none. Three placeholders,
// one per average, all the inventory date.
std::string TextoRegistro75I() {
  const auto media = [](const std::string& coluna, const std::string& alias) {
    return "coalesce((select avg(x." + coluna +
           ") from emp_entradai x inner join emp_entrada n on n.nfe_id = x.nfei_nfe_id "
           "where x.nfei_fkprd_id = p.prd_id and cast(n.nfe_dtmovimento as date) < ?), 0) as " +
           alias;
  };
  return "select p.prd_id as CODIGO, i.icm_alqt as ALIQUOTA_ICMS, p.prd_nomecomp as DESCRICAO, "
         "um.und_apelido as UNIDADE, p.prd_ncm as NCM, " +
         media("nfei_ipialiquota", "ALIQUOTA_IPI") + ", " +
         media("nfei_icmsreducao", "PERCENTUAL_REDUCAO") + ", " +
         media("nfei_icmssubbasenf", "BASE_SUBSTITUICAO") +
         " from emp_produto p inner join emp_icms i on p.prd_fkicm_id = i.icm_id "
         "inner join emp_produto_undmedida um on p.prd_fkund1_id = um.und_id "
         "where P.PRD_FKSIT_ID = 1 order by 1";
}

}  // namespace

// Each Consulta pairs a name with its statement and markers; the marker list follows one branch's
// placeholder order, which every branch of the statement repeats, and is empty for a statement
// without placeholders.
Consulta Registro10() {
  return Consulta::DeTextoPronto("Registro10", TextoRegistro10(), {});
}

Consulta Registro11() {
  return Consulta::DeTextoPronto("Registro11", TextoRegistro11(), {});
}

Consulta Registro50() {
  // Three branches, so the start/end pair occurs three times in the text.
  return Consulta::DeTextoPronto("Registro50", TextoRegistro50(), {M::Inicio, M::Fim});
}

Consulta Registro51() {
  return Consulta::DeTextoPronto("Registro51", TextoRegistro51(), {M::Inicio, M::Fim});
}

Consulta Registro53() {
  return Consulta::DeTextoPronto("Registro53", TextoRegistro53(), {M::Inicio, M::Fim});
}

Consulta Registro54() {
  // Start, end and invoice number, twice over for the purchase and sale branches.
  return Consulta::DeTextoPronto("Registro54", TextoRegistro54(),
                                 {M::Inicio, M::Fim, M::NumeroDaNota});
}

Consulta Registro55() {
  return Consulta::DeTextoPronto("Registro55", TextoRegistro55(), {});
}

Consulta Registro60M() {
  return Consulta::DeTextoPronto("Registro60M", TextoRegistro60M(), {M::Inicio, M::Fim});
}

Consulta Registro60A() {
  return Consulta::DeTextoPronto("Registro60A", TextoRegistro60A(), {M::Inicio, M::Fim});
}

Consulta Registro60I() {
  return Consulta::DeTextoPronto("Registro60I", TextoRegistro60I(), {M::Inicio, M::Fim});
}

Consulta Registro60D() {
  return Consulta::DeTextoPronto("Registro60D", TextoRegistro60D(), {M::Inicio, M::Fim});
}

Consulta Registro60R() {
  return Consulta::DeTextoPronto("Registro60R", TextoRegistro60R(), {M::Inicio, M::Fim});
}

Consulta Registro61() {
  // Every placeholder comes from NoDia, so the statement covers one day and is bound with day,
  // month and year.
  return Consulta::DeTextoPronto("Registro61", TextoRegistro61(), {M::Dia, M::Mes, M::Ano});
}

Consulta Registro61R() {
  return Consulta::DeTextoPronto("Registro61R", TextoRegistro61R(), {M::Inicio, M::Fim});
}

Consulta Registro74() {
  // All twenty placeholders take the same inventory date.
  return Consulta::DeTextoPronto("Registro74", TextoRegistro74(), {M::DataInventario});
}

Consulta Registro75() {
  return Consulta::DeTextoPronto("Registro75", TextoRegistro75(), {M::Inicio, M::Fim});
}

Consulta Registro75I() {
  // The three averages each take the inventory date as their strict upper bound.
  return Consulta::DeTextoPronto("Registro75I", TextoRegistro75I(), {M::DataInventario});
}

}  // namespace sintegra::literal
