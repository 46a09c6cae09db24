// Records 50, 51 and 53: the totals of the purchases, sales and discarded sales of the period.
//
// An invoice whose items have several operation codes and rates is reported in several records
// 50 (one per code and rate) and 51 (one per code), whose amounts add up to the invoice's: each
// record has its items' own sums, and the amounts the items do not explain (the invoice total
// beyond its items' values, such as IPI and freight; the exempt amount, which is the invoice's
// only) are shared in proportion to the items' values, the last record taking the remainder.
// The sharing is made in whole cents, each amount first rounded as the file writes it, so that
// the records add up to the cent. An invoice whose items all have value zero leaves the whole
// of those amounts to its first record. An invoice of one record keeps its own amounts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/text.h"
#include "extraction/builders/builders.h"
#include "extraction/statements.h"
#include "writer/format.h"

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
    {"VALOR_TOTAL_ALIQ", "soma de EMP_ENTRADAI.NFEI_VLRITEMNF"},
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
    {"VALOR_TOTAL_ALIQ", "soma de EMP_NFSI.NFSI_PRD_VLR_TOTAL"},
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
    {"VALOR_ITENS", "soma de EMP_ENTRADAI.NFEI_VLRITEMNF"},
    {"IPI_ITENS", "soma de EMP_ENTRADAI.NFEI_IPIVALOR"},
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
    {"VALOR_ITENS", "soma de EMP_NFSI.NFSI_PRD_VLR_TOTAL"},
};
constexpr OrigemColuna kDescartada51[] = {
    {"DATA_DOCUMENTO", "EMP_NFSLX.NFS_PED_DTEMISSAO"},
    {"NUMERO", "EMP_NFS_RETORNO.NFSR_NF_NUMERO"},
    {"NATUREZA_OPERACAO", "EMP_NFSLX.NFS_LKNAT_CODIGO"},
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

// The invoice of the current row of a record 50 or 51 statement (ChaveDaNota).
std::string ChaveDaLinha(const Leitura& q) {
  const std::string tipo = q.Texto("TIPO");
  return ChaveDaNota(Aparar(tipo) == "ENTRADA" ? "E" : "S", q.Texto("CPFCNPJ"), q.Texto("MODELO"),
                     q.Texto("SERIE"), q.Texto("NUMERO"));
}

// The invoices of the records, each once, in the order of their first record.
class NotasNaOrdem {
 public:
  void Acrescentar(const std::string& chave) {
    if (vistas_.insert(chave).second) notas_.push_back(chave);
  }
  std::vector<std::string> Retirar() { return std::move(notas_); }

 private:
  std::unordered_set<std::string> vistas_;
  std::vector<std::string> notas_;
};

// An amount in cents as the file writes it: the writer's own rounding of the double.
std::int64_t Centavos(double valor) {
  const std::int64_t c = std::stoll(DigitosValor(valor, Padrao::DuasCasas));
  return valor < 0 ? -c : c;
}

double EmReais(std::int64_t centavos) {
  return static_cast<double>(centavos) / 100.0;
}

// Shares the invoice amount `total` (cents) among its records. Each record has its items' own
// part (`proprios`, zeros for an amount the items do not carry); what they do not explain is
// shared in proportion to `pesos` (cut toward zero), and the last record takes what is left,
// so that the records add up to `total` exactly. When the weights are all zero, the first
// record takes what the items do not explain.
std::vector<std::int64_t> Repartir(std::int64_t total, const std::vector<std::int64_t>& proprios,
                                   const std::vector<std::int64_t>& pesos) {
  const std::size_t n = proprios.size();
  std::vector<std::int64_t> partes(n);
  if (n == 0) return partes;
  std::int64_t resto = total;
  for (std::int64_t p : proprios)
    resto -= p;
  std::int64_t soma_pesos = 0;
  for (std::int64_t p : pesos)
    soma_pesos += p;
  std::int64_t dados = 0;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    std::int64_t parte = 0;
    if (soma_pesos > 0) {
      parte = static_cast<std::int64_t>(static_cast<long double>(resto) *
                                        static_cast<long double>(pesos[k]) /
                                        static_cast<long double>(soma_pesos));
    } else if (k == 0) {
      parte = resto;
    }
    partes[k] = proprios[k] + parte;
    dados += partes[k];
  }
  partes[n - 1] = total - dados;
  return partes;
}

std::int64_t Soma(const std::vector<std::int64_t>& valores) {
  std::int64_t soma = 0;
  for (std::int64_t v : valores)
    soma += v;
  return soma;
}

// The records of one invoice while its rows are read: the first row brings the invoice's own
// amounts, every row its items' sums.
template <class Registro>
struct NotaEmLeitura {
  std::string limite;  // the invoice and its date: a new value starts another invoice
  std::string chave;   // ChaveDaNota
  std::vector<std::unique_ptr<Registro>> registros;
  std::vector<std::int64_t> itens;  // value of the items of each record, in cents
};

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
  NotasNaOrdem notas;
  NotaEmLeitura<Registro50> nota;
  std::int64_t total = 0;
  std::int64_t isentas = 0;
  const auto concluir = [&] {
    if (nota.registros.empty()) return;
    const std::vector<std::int64_t> totais = Repartir(total, nota.itens, nota.itens);
    const std::vector<std::int64_t> isentos =
        Repartir(isentas, std::vector<std::int64_t>(nota.itens.size()), nota.itens);
    for (std::size_t k = 0; k < nota.registros.size(); ++k) {
      auto& r = nota.registros[k];
      r->ValorContabil = EmReais(totais[k]);
      r->Isentas = EmReais(isentos[k]);
      if (simples) r->Outras = r->ValorContabil;
      registros.Adicionar(std::move(r));
    }
    notas.Acrescentar(nota.chave);
    nota.registros.clear();
    nota.itens.clear();
  };

  Leitura q = banco.Ler(consultas::TotaisDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    v.DefinirOrigens(kOrigens50.Da(q));
    auto r = std::make_unique<Registro50>();
    Identificacao(v, *r);
    std::string chave = ChaveDaLinha(q);
    std::string limite = chave + '\x1f' + q.Texto("DATA_DOCUMENTO");
    if (nota.registros.empty() || limite != nota.limite) {
      concluir();
      nota.limite = std::move(limite);
      nota.chave = std::move(chave);
      total = Centavos(v.Valor("VALOR_TOTAL", "Valor contábil negativo"));
      isentas = Centavos(v.Valor("ISENTAS", "Valor isento ou não tributado negativo"));
    }
    r->Inscricao = Inscricao(q);
    r->UF = q.Texto("ESTADO");
    r->Modelo = v.Digitos("MODELO", "Modelo da nota");
    r->Serie = q.Texto("SERIE");
    r->Cfop = v.Digitos("NATUREZA_OPERACAO", "CFOP");
    r->EmissorDocumento = q.Texto("EMISSOR_DOCUMENTO");
    if (!simples) {
      r->BasedeCalculo = v.Valor("BASE_CALCULO_ICMS", "Base de cálculo do ICMS negativa");
      r->Icms = v.Valor("VALOR_ICMS", "Valor do ICMS negativo");
      r->Outras = v.Valor("OUTRAS", "Valor de outras operações negativo");
      r->Aliquota = v.Valor("ALIQUOTA", "Alíquota do ICMS negativa");
    }
    r->Situacao = Situacao(q);
    nota.itens.push_back(Centavos(v.Valor("VALOR_TOTAL_ALIQ", "Valor dos itens negativo")));
    nota.registros.push_back(std::move(r));
  }
  concluir();
  return notas.Retirar();
}

std::vector<std::string> NotasDosTotais(BancoDoErp& banco, const Geracao& c) {
  NotasNaOrdem notas;
  Leitura q = banco.Ler(consultas::TotaisDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    v.DefinirOrigens(kOrigens50.Da(q));
    v.Numero("NUMERO", "Número da nota");
    notas.Acrescentar(ChaveDaLinha(q));
  }
  return notas.Retirar();
}

void MontarIpiDasNotas(BancoDoErp& banco, const Geracao& c, Lista51& registros) {
  NotaEmLeitura<Registro51> nota;
  std::vector<std::int64_t> ipi_dos_itens;
  std::int64_t total = 0;
  std::int64_t ipi = 0;
  std::int64_t isentas = 0;
  std::int64_t outras = 0;
  const auto concluir = [&] {
    if (nota.registros.empty()) return;
    const std::vector<std::int64_t> zeros(nota.itens.size());
    const std::vector<std::int64_t> totais = Repartir(total, nota.itens, nota.itens);
    // A purchase's items carry their IPI: the invoice's IPI follows theirs.
    const std::vector<std::int64_t> ipis =
        Repartir(ipi, ipi_dos_itens, Soma(ipi_dos_itens) > 0 ? ipi_dos_itens : nota.itens);
    const std::vector<std::int64_t> isentos = Repartir(isentas, zeros, nota.itens);
    const std::vector<std::int64_t> outros = Repartir(outras, zeros, nota.itens);
    for (std::size_t k = 0; k < nota.registros.size(); ++k) {
      auto& r = nota.registros[k];
      r->ValorContabil = EmReais(totais[k]);
      r->ValorIpi = EmReais(ipis[k]);
      r->ValorIsentas = EmReais(isentos[k]);
      r->ValorOutras = EmReais(outros[k]);
      registros.Adicionar(std::move(r));
    }
    nota.registros.clear();
    nota.itens.clear();
    ipi_dos_itens.clear();
  };

  Leitura q = banco.Ler(consultas::IpiDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    v.DefinirOrigens(kOrigens51.Da(q));
    auto r = std::make_unique<Registro51>();
    Identificacao(v, *r);
    std::string limite = ChaveDaLinha(q) + '\x1f' + q.Texto("DATA_DOCUMENTO");
    if (nota.registros.empty() || limite != nota.limite) {
      concluir();
      nota.limite = std::move(limite);
      total = Centavos(v.Valor("VALOR_TOTAL", "Valor contábil negativo"));
      ipi = Centavos(v.Valor("VALOR_IPI", "Valor do IPI negativo"));
      isentas = Centavos(v.Valor("ISENTAS", "Valor isento ou não tributado do IPI negativo"));
      outras = Centavos(v.Valor("OUTROS_IPI", "Valor de outras do IPI negativo"));
    }
    r->Inscricao = Inscricao(q);
    r->Estado = q.Texto("ESTADO");
    r->Serie = q.Texto("SERIE");
    r->CFOP = v.Digitos("NATUREZA_OPERACAO", "CFOP");
    r->Situacao = Situacao(q);
    nota.itens.push_back(Centavos(v.Valor("VALOR_ITENS", "Valor dos itens negativo")));
    ipi_dos_itens.push_back(Centavos(v.Valor("IPI_ITENS", "Valor do IPI dos itens negativo")));
    nota.registros.push_back(std::move(r));
  }
  concluir();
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
