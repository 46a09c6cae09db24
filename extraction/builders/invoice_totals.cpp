// Records 50, 51 and 53: the totals of the purchases, sales and discarded sales of the period.
#include <memory>
#include <string>
#include <string_view>

#include "common/text.h"
#include "extraction/builders/builders.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

// Where each column of the three statements comes from, per branch of their union (column
// TIPO): purchases, sales and discarded sales. The amounts of discarded sales are zeros.
constexpr OrigemColuna kCompra50[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"DATA_DOCUMENTO", "EMP_ENTRADA.NFE_DTMOVIMENTO"},
    {"MODELO", "EMP_ENTRADA.NFE_MODELONF"},
    {"NUMERO", "EMP_ENTRADA.NFE_NF"},
    {"NATUREZA_OPERACAO", "EMP_ENTRADAI.NFEI_LKNAT_CODIGO"},
    {"VALOR_TOTAL", "EMP_ENTRADA.NFE_VLRNF"},
    {"BASE_CALCULO_ICMS", "soma de EMP_ENTRADAI.NFEI_ICMSBASE"},
    {"VALOR_ICMS", "soma de EMP_ENTRADAI.NFEI_ICMSVLR00"},
    {"ISENTAS", "EMP_ENTRADA.NFE_ISENTAS_NAO_TRIBUTADAS"},
    {"OUTRAS", "soma de EMP_ENTRADAI.NFEI_VLROUTRASDESPNF"},
    {"ALIQUOTA", "EMP_ENTRADAI.NFEI_ICMSAL00"},
};
constexpr OrigemColuna kVenda50[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"DATA_DOCUMENTO", "EMP_NFS.NFS_PED_DTEMISSAO"},
    {"MODELO", "EMP_NFS_RETORNO.NFSR_NF_MODELO"},
    {"NUMERO", "EMP_NFS_RETORNO.NFSR_NF_NUMERO"},
    {"NATUREZA_OPERACAO", "EMP_NFSI.NFSI_LKCFOP_NOME"},
    {"VALOR_TOTAL", "EMP_NFS.NFS_VLR_TOTAL_NF"},
    {"BASE_CALCULO_ICMS", "soma de EMP_NFSI.NFSI_ICMS_BASE_CALCULO"},
    {"VALOR_ICMS", "soma de EMP_NFSI.NFSI_ICMS_VLR_ALQ"},
    {"ISENTAS", "EMP_NFS.NFS_ICMS_BASE_02"},
    {"OUTRAS", "soma de EMP_NFSI.NFSI_VLR_OUTRAS_DESP_NF"},
    {"ALIQUOTA", "EMP_NFSI.NFSI_ICMS_PER_ALQ"},
};
constexpr OrigemColuna kDescartada50[] = {
    {"DATA_DOCUMENTO", "EMP_NFSLX.NFS_PED_DTEMISSAO"},
    {"MODELO", "EMP_NFS_RETORNO.NFSR_NF_MODELO"},
    {"NUMERO", "EMP_NFS_RETORNO.NFSR_NF_NUMERO"},
    {"NATUREZA_OPERACAO", "EMP_NFSLX.NFS_LKNAT_CODIGO"},
};

constexpr OrigemColuna kCompra51[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"DATA_DOCUMENTO", "EMP_ENTRADA.NFE_DTMOVIMENTO"},
    {"NUMERO", "EMP_ENTRADA.NFE_NF"},
    {"NATUREZA_OPERACAO", "EMP_ENTRADAI.NFEI_LKNAT_CODIGO"},
    {"VALOR_TOTAL", "EMP_ENTRADA.NFE_VLRNF"},
    {"VALOR_IPI", "EMP_ENTRADA.NFE_IPIVLR"},
    {"ISENTAS", "EMP_ENTRADA.NFE_ISENTAS_NAO_TRIBUTADAS"},
    {"OUTROS_IPI", "EMP_ENTRADA.NFE_IPIOUTROSFRETEPERC"},
};
constexpr OrigemColuna kVenda51[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"DATA_DOCUMENTO", "EMP_NFS.NFS_PED_DTEMISSAO"},
    {"NUMERO", "EMP_NFS_RETORNO.NFSR_NF_NUMERO"},
    {"NATUREZA_OPERACAO", "EMP_NFSI.NFSI_LKCFOP_NOME"},
    {"VALOR_TOTAL", "EMP_NFS.NFS_VLR_TOTAL_NF"},
    {"VALOR_IPI", "EMP_NFS.NFS_IPI_VLR"},
    {"ISENTAS", "EMP_NFS.NFS_ICMS_BASE_02"},
    {"OUTROS_IPI", "EMP_NFS.NFS_IPI_OUTROS_FRETE_PERC"},
};
constexpr OrigemColuna kDescartada51[] = {
    {"DATA_DOCUMENTO", "EMP_NFSLX.NFS_PED_DTEMISSAO"},
    {"NUMERO", "EMP_NFS_RETORNO.NFSR_NF_NUMERO"},
    {"NATUREZA_OPERACAO", "EMP_NFSLXI.NFSI_LKCFOP_NOME"},
};

constexpr OrigemColuna kCompra53[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"DATA_DOCUMENTO", "EMP_ENTRADA.NFE_DTMOVIMENTO"},
    {"MODELO", "EMP_ENTRADA.NFE_MODELONF"},
    {"NUMERO", "EMP_ENTRADA.NFE_NF"},
    {"NATUREZA_OPERACAO", "EMP_ENTRADAI.NFEI_LKNAT_CODIGO"},
    {"BASE_CALCULO_ICMS_SUBSTITUIDA", "EMP_ENTRADA.NFE_ICMSSUBBASENF"},
    {"VALOR_ICMS_SUBSTITUIDA", "EMP_ENTRADA.NFE_ICMSSUBVLRNF"},
    {"OUTRAS", "EMP_ENTRADA.NFE_VLROUTRASDESP"},
};
constexpr OrigemColuna kVenda53[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"DATA_DOCUMENTO", "EMP_NFS.NFS_PED_DTEMISSAO"},
    {"MODELO", "EMP_NFS_RETORNO.NFSR_NF_MODELO"},
    {"NUMERO", "EMP_NFS_RETORNO.NFSR_NF_NUMERO"},
    {"NATUREZA_OPERACAO", "EMP_NFSI.NFSI_LKCFOP_NOME"},
    {"BASE_CALCULO_ICMS_SUBSTITUIDA", "EMP_NFS.NFS_ICMS_SUB_BASE"},
    {"VALOR_ICMS_SUBSTITUIDA", "EMP_NFS.NFS_ICMS_SUB_VLR"},
    {"OUTRAS", "EMP_NFS.NFS_VLR_OUTRASDESP_NF"},
};
constexpr OrigemColuna kDescartada53[] = {
    {"DATA_DOCUMENTO", "EMP_NFSLX.NFS_PED_DTEMISSAO"},
    {"MODELO", "EMP_NFS_RETORNO.NFSR_NF_MODELO"},
    {"NUMERO", "EMP_NFS_RETORNO.NFSR_NF_NUMERO"},
    {"NATUREZA_OPERACAO", "EMP_NFSLXI.NFSI_LKCFOP_NOME"},
};

struct OrigensPorRamo {
  Origens compra;
  Origens venda;
  Origens descartada;

  Origens Da(const Leitura& q) const {
    const std::string tipo = q.Texto("TIPO");
    const std::string_view ramo = Aparar(tipo);
    if (ramo == "ENTRADA") return compra;
    if (ramo == "SAIDA") return venda;
    return descartada;
  }
};

// A party without state registration is reported as exempt.
std::string Inscricao(const Leitura& q) {
  std::string inscricao = q.Texto("INSCRICAO");
  if (Aparar(inscricao).empty()) return "ISENTO";
  return inscricao;
}

// The situation of the document, from the answers of the tax authority: cancelled ("S"),
// use denied ("2"), voided number ("4") or normal ("N"). The codes are compared as the
// three-character columns hold them.
std::string Situacao(const Leitura& q) {
  if (q.Texto("COD_CANCELAMENTO") == "135") return "S";
  const std::string status = q.Texto("COD_STATUS");
  for (std::string_view denegado : {"110", "205", "233", "234", "301", "302"}) {
    if (status == denegado) return "2";
  }
  if (status == "0  ") return "4";
  return "N";
}

// The columns that every record of an invoice carries, checked for the file: the party's
// tax id, the date, the number and the operation code.
template <class Registro>
void Identificacao(const LeituraVerificada& v, Registro& r) {
  r.CPFCNPJ = v.Digitos("CPFCNPJ", "CNPJ/CPF");
  r.DataDocumento = v.Data("DATA_DOCUMENTO", "Data da nota não informada");
  r.Numero = v.Numero("NUMERO", "Número da nota");
}

constexpr OrigensPorRamo kOrigens50{kCompra50, kVenda50, kDescartada50};
constexpr OrigensPorRamo kOrigens51{kCompra51, kVenda51, kDescartada51};
constexpr OrigensPorRamo kOrigens53{kCompra53, kVenda53, kDescartada53};

std::string DescricaoNota(const Leitura& q);

// The invoice number of the current row of the record 50 statement, refused unless it is
// digits.
std::string NumeroDaNota(const Leitura& q) {
  const LeituraVerificada v(q, kOrigens50.Da(q), [&q] { return DescricaoNota(q); });
  return v.Numero("NUMERO", "Número da nota");
}

// Adds the number unless the row before had it: one per run of adjacent rows.
void Acrescentar(std::vector<std::string>& numeros, const std::string& numero) {
  if (numeros.empty() || numeros.back() != numero) numeros.push_back(numero);
}

// "nota de compra 1654 série 1 de 05/02/2024, CNPJ/CPF 60316111000133": the invoice of the
// current row of the record 50, 51 or 53 statement, as the messages of bad data name it.
std::string DescricaoNota(const Leitura& q) {
  const std::string tipo = q.Texto("TIPO");
  const std::string_view ramo = Aparar(tipo);
  std::string d = ramo == "ENTRADA" ? "nota de compra "
                  : ramo == "SAIDA" ? "nota de venda "
                                    : "nota de venda descartada ";
  const std::string numero = q.Texto("NUMERO");
  d += Aparar(numero);
  if (const std::string serie = q.Texto("SERIE"); !Aparar(serie).empty()) {
    d += " série " + std::string(Aparar(serie));
  }
  if (!q.Nulo("DATA_DOCUMENTO")) d += " de " + FormatarDDMMAAAA(q.Data("DATA_DOCUMENTO"));
  if (const std::string parte = q.Texto("CPFCNPJ"); !Aparar(parte).empty()) {
    d += ", CNPJ/CPF " + std::string(Aparar(parte));
  }
  return d;
}

}  // namespace

std::vector<std::string> MontarTotaisDasNotas(BancoDoErp& banco, const Geracao& c,
                                              RegimeTributario regime, Lista50& registros) {
  // Under regime "1" the whole invoice is reported as other values, without ICMS.
  const bool simples = regime == RegimeTributario::SimplesNacional;
  std::vector<std::string> numeros;
  Leitura q = banco.Ler(consultas::TotaisDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    v.DefinirOrigens(kOrigens50.Da(q));
    auto r = std::make_unique<Registro50>();
    Identificacao(v, *r);
    r->Inscricao = Inscricao(q);
    r->UF = q.Texto("ESTADO");
    r->Modelo = v.Digitos("MODELO", "Modelo da nota");
    r->Serie = q.Texto("SERIE");
    r->Cfop = v.Digitos("NATUREZA_OPERACAO", "CFOP");
    r->EmissorDocumento = q.Texto("EMISSOR_DOCUMENTO");
    r->ValorContabil = v.Valor("VALOR_TOTAL", "Valor contábil negativo");
    r->Isentas = v.Valor("ISENTAS", "Valor isento ou não tributado negativo");
    if (simples) {
      r->Outras = r->ValorContabil;
    } else {
      r->BasedeCalculo = v.Valor("BASE_CALCULO_ICMS", "Base de cálculo do ICMS negativa");
      r->Icms = v.Valor("VALOR_ICMS", "Valor do ICMS negativo");
      r->Outras = v.Valor("OUTRAS", "Valor de outras operações negativo");
      r->Aliquota = v.Valor("ALIQUOTA", "Alíquota do ICMS negativa");
    }
    r->Situacao = Situacao(q);
    Acrescentar(numeros, r->Numero);
    registros.Adicionar(std::move(r));
  }
  return numeros;
}

std::vector<std::string> NumerosDasNotas(BancoDoErp& banco, const Geracao& c) {
  std::vector<std::string> numeros;
  Leitura q = banco.Ler(consultas::TotaisDasNotas());
  for (q.Abrir(c); !q.Eof(); q.Proxima())
    Acrescentar(numeros, NumeroDaNota(q));
  return numeros;
}

void MontarIpiDasNotas(BancoDoErp& banco, const Geracao& c, Lista51& registros) {
  Leitura q = banco.Ler(consultas::IpiDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    v.DefinirOrigens(kOrigens51.Da(q));
    auto r = std::make_unique<Registro51>();
    Identificacao(v, *r);
    r->Inscricao = Inscricao(q);
    r->Estado = q.Texto("ESTADO");
    r->Serie = q.Texto("SERIE");
    r->CFOP = v.Digitos("NATUREZA_OPERACAO", "CFOP");
    r->ValorContabil = v.Valor("VALOR_TOTAL", "Valor contábil negativo");
    r->ValorIpi = v.Valor("VALOR_IPI", "Valor do IPI negativo");
    r->ValorIsentas = v.Valor("ISENTAS", "Valor isento ou não tributado do IPI negativo");
    r->ValorOutras = v.Valor("OUTROS_IPI", "Valor de outras do IPI negativo");
    r->Situacao = Situacao(q);
    registros.Adicionar(std::move(r));
  }
}

void MontarSubstituicaoDasNotas(BancoDoErp& banco, const Geracao& c, Lista53& registros) {
  Leitura q = banco.Ler(consultas::SubstituicaoDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    v.DefinirOrigens(kOrigens53.Da(q));
    // Only invoices with a tax-substitution base are reported here; a negative base is bad
    // data, not an invoice without substitution.
    const double base =
        v.Valor("BASE_CALCULO_ICMS_SUBSTITUIDA", "Base de cálculo do ICMS retido negativa");
    if (base == 0) continue;
    auto r = std::make_unique<Registro53>();
    Identificacao(v, *r);
    r->Inscricao = Inscricao(q);
    r->Estado = q.Texto("ESTADO");
    r->Modelo = v.Digitos("MODELO", "Modelo da nota");
    r->Serie = q.Texto("SERIE");
    r->CFOP = v.Digitos("NATUREZA_OPERACAO", "CFOP");
    r->Emitente = q.Texto("EMISSOR_DOCUMENTO");
    r->BaseST = base;
    r->IcmsRetido = v.Valor("VALOR_ICMS_SUBSTITUIDA", "Valor do ICMS retido negativo");
    r->Despesas = v.Valor("OUTRAS", "Despesas acessórias negativas");
    r->Situacao = Situacao(q);
    registros.Adicionar(std::move(r));
  }
}

}  // namespace sintegra
