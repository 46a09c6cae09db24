// Records 50, 51 and 53: the totals of the purchases, sales and discarded sales of the period,
// made of the invoices of the period (NotasDoPeriodo) in memory.
//
// An invoice whose items have several operation codes and rates is reported in several records
// 50 (one per code and rate) and 51 (one per code), whose amounts add up to the invoice's: each
// record has its items' own sums, and the amounts the items do not explain (the invoice total
// beyond its items' values, such as IPI and freight; the exempt amount, which is the invoice's
// only) are shared in proportion to the items' values, the last record taking the remainder.
// The sharing is made in whole cents, each amount first rounded as the file writes it, so that
// the records add up to the cent. An invoice whose items all have value zero leaves the whole
// of those amounts to its first record. An invoice of one record keeps its own amounts.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/error.h"
#include "common/text.h"
#include "extraction/builders/builders.h"
#include "extraction/builders/exact_sum.h"
#include "extraction/builders/memory_row.h"
#include "extraction/builders/period_invoices.h"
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

  Origens Da(const LinhaLida& q) const {
    const std::string tipo = q.Texto("TIPO");
    const std::string_view ramo = Aparar(tipo);
    if (ramo == "ENTRADA") return compra;
    if (ramo == "SAIDA") return venda;
    return descartada;
  }
};

// A party without state registration is reported as exempt.
std::string Inscricao(const LinhaLida& q) {
  std::string inscricao = q.Texto("INSCRICAO");
  if (Aparar(inscricao).empty()) return "ISENTO";
  return inscricao;
}

// The situation of the document, from the answers of the tax authority: cancelled ("S"),
// use denied ("2"), voided number ("4") or normal ("N"). The codes are compared as the
// three-character columns hold them.
std::string Situacao(const LinhaLida& q) {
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

std::string DescricaoNota(const LinhaLida& q);

// The invoice of the current row of a record 50 or 51 statement (ChaveDaNota).
std::string ChaveDaLinha(const LinhaLida& q) {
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
std::string DescricaoNota(const LinhaLida& q) {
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

// ---------------------------------------------------------------------------------------------
// The rows of records 50, 51 and 53, made of the invoices of the period as the database would
// group them: one per invoice, party registration and the keys of the record (operation code
// and rate for 50, operation code for 51 and 53), the items' amounts summed exactly. Two rows
// equal in every column but the sums are one row with the sums added, as GROUP BY makes them;
// the rows come in the order the record's builder has always read them.

// A row: its invoice, the party's registration (none for a discarded sale, whose records
// carry no party), the item that gives its operation code and rate, and the sums.
void SomarQuantia(SomaExata& soma, const QuantiaLida& quantia) {
  if (quantia && !soma.Somar(*quantia)) {
    throw ErroSintegra("A soma dos itens de uma nota passa do que o banco de dados guarda: " +
                       (*quantia).Texto() + ".");
  }
}

struct LinhaDeNota {
  const NotaDoPeriodo* nota = nullptr;
  const DocumentoDoPeriodo* documento = nullptr;
  const RegistroDaParte* parte = nullptr;
  const ItemDoPeriodo* item = nullptr;
  SomaExata somas[4];
};

const fb::DecimalExato kZero{0, 0};

std::string_view Tipo(const DocumentoDoPeriodo& d) {
  return d.ramo == RamoDaNota::Compra  ? "ENTRADA"
         : d.ramo == RamoDaNota::Venda ? "SAIDA"
                                       : "LIXO_SAIDA";
}

// The first character of a sale's status, as SUBSTRING(... FROM 1 FOR 1) gives it.
Celula Situacao1(const DocumentoDoPeriodo& d) {
  if (d.ramo == RamoDaNota::Compra) return Celula::DeTexto("N");
  if (!d.status) return Celula::Nula();
  return Celula::DeTexto(std::string_view(*d.status).substr(0, 1));
}

// Columns of the party: a discarded sale's are empty texts.
Celula Cnpj(const LinhaDeNota& l) {
  if (l.documento->ramo == RamoDaNota::Descartada) return Celula::DeTexto("");
  return Celula::DeTextoLido(l.documento->cpf_cnpj);
}
Celula Inscricao(const LinhaDeNota& l) {
  return l.parte ? Celula::DeTextoLido(l.parte->inscricao) : Celula::DeTexto("");
}
Celula Estado(const LinhaDeNota& l) {
  // The state is a CHAR(2): the empty text of a discarded sale comes padded.
  return l.parte ? Celula::DeTextoLido(l.parte->estado) : Celula::DeTexto("  ");
}
Celula Emissor(const LinhaDeNota& l) {
  if (l.documento->ramo == RamoDaNota::Compra) return Celula::DeTextoLido(l.documento->emissor);
  return Celula::DeTexto("P");
}
// An amount of the invoice itself; zero for a discarded sale.
Celula DaNota(const LinhaDeNota& l, const QuantiaLida& quantia) {
  if (l.documento->ramo == RamoDaNota::Descartada) return Celula::DeQuantia(kZero);
  return Celula::DeQuantia(quantia);
}
Celula Soma(const LinhaDeNota& l, int k) {
  return Celula::DeQuantia(l.somas[k].Valor());
}
Celula CodStatus(const LinhaDeNota& l) {
  if (l.documento->ramo == RamoDaNota::Compra) return Celula::DeTexto("");
  return Celula::DeTextoLido(l.nota->cod_status);
}
Celula CodCancelamento(const LinhaDeNota& l) {
  if (l.documento->ramo == RamoDaNota::Compra) return Celula::DeTexto("");
  return Celula::DeTextoLido(l.nota->cod_cancelamento);
}

struct Tabela50 {
  using Linha = LinhaDeNota;
  static constexpr std::string_view kNomes[] = {"CPFCNPJ",
                                                "INSCRICAO",
                                                "DATA_DOCUMENTO",
                                                "ESTADO",
                                                "MODELO",
                                                "SERIE",
                                                "NUMERO",
                                                "NATUREZA_OPERACAO",
                                                "EMISSOR_DOCUMENTO",
                                                "VALOR_TOTAL",
                                                "VALOR_TOTAL_ALIQ",
                                                "BASE_CALCULO_ICMS",
                                                "VALOR_ICMS",
                                                "ISENTAS",
                                                "OUTRAS",
                                                "ALIQUOTA",
                                                "SITUACAO",
                                                "COD_STATUS",
                                                "COD_CANCELAMENTO",
                                                "TIPO"};
  // ORDER BY date, number, branch, party, model, series, operation code, rate.
  static constexpr std::size_t kOrdem[] = {2, 6, 19, 0, 4, 5, 7, 15};
  static constexpr std::size_t kSomas[] = {10, 11, 12, 14};

  static Celula CelulaDe(const LinhaDeNota& l, std::size_t coluna) {
    const DocumentoDoPeriodo& d = *l.documento;
    const bool descartada = d.ramo == RamoDaNota::Descartada;
    switch (coluna) {
      case 0:
        return Cnpj(l);
      case 1:
        return Inscricao(l);
      case 2:
        return Celula::DeData(d.data);
      case 3:
        return Estado(l);
      case 4:
        return Celula::DeTextoLido(l.nota->modelo);
      case 5:
        return Celula::DeTextoLido(l.nota->serie);
      case 6:
        return Celula::DeTextoLido(l.nota->numero);
      // A discarded sale carries the sale's own operation code.
      case 7:
        return Celula::DeTextoLido(descartada ? d.natureza : l.item->natureza);
      case 8:
        return Emissor(l);
      case 9:
        return DaNota(l, d.valor_total);
      case 10:
        return Soma(l, 0);
      case 11:
        return Soma(l, 1);
      case 12:
        return Soma(l, 2);
      case 13:
        return DaNota(l, d.isentas);
      case 14:
        return Soma(l, 3);
      case 15:
        return descartada ? Celula::DeQuantia(kZero) : Celula::DeQuantia(l.item->aliquota);
      case 16:
        return Situacao1(d);
      case 17:
        return CodStatus(l);
      case 18:
        return CodCancelamento(l);
      default:
        return Celula::DeTexto(Tipo(d));
    }
  }
  static void Somar(LinhaDeNota& l, const ItemDoPeriodo& i) {
    SomarQuantia(l.somas[0], i.valor);
    SomarQuantia(l.somas[1], i.base_icms);
    SomarQuantia(l.somas[2], i.icms);
    SomarQuantia(l.somas[3], i.outras);
  }
  // Rows of one invoice and registration go together when these agree.
  static bool MesmaLinha(const ItemDoPeriodo& a, const ItemDoPeriodo& b) {
    return Comparar(Celula::DeTextoLido(a.natureza), Celula::DeTextoLido(b.natureza)) == 0 &&
           Comparar(Celula::DeQuantia(a.aliquota), Celula::DeQuantia(b.aliquota)) == 0;
  }
};

struct Tabela51 {
  using Linha = LinhaDeNota;
  static constexpr std::string_view kNomes[] = {
      "CPFCNPJ",   "INSCRICAO",   "DATA_DOCUMENTO",    "ESTADO",
      "SERIE",     "NUMERO",      "NATUREZA_OPERACAO", "VALOR_TOTAL",
      "VALOR_IPI", "ISENTAS",     "OUTROS_IPI",        "BRANCO",
      "SITUACAO",  "COD_STATUS",  "COD_CANCELAMENTO",  "TIPO",
      "MODELO",    "VALOR_ITENS", "IPI_ITENS"};
  // ORDER BY date, number, branch, party, model, series, operation code.
  static constexpr std::size_t kOrdem[] = {2, 5, 15, 0, 16, 4, 6};
  static constexpr std::size_t kSomas[] = {17, 18};

  static Celula CelulaDe(const LinhaDeNota& l, std::size_t coluna) {
    const DocumentoDoPeriodo& d = *l.documento;
    const bool descartada = d.ramo == RamoDaNota::Descartada;
    switch (coluna) {
      case 0:
        return Cnpj(l);
      case 1:
        return Inscricao(l);
      case 2:
        return Celula::DeData(d.data);
      case 3:
        return Estado(l);
      case 4:
        return Celula::DeTextoLido(l.nota->serie);
      case 5:
        return Celula::DeTextoLido(l.nota->numero);
      case 6:
        return Celula::DeTextoLido(descartada ? d.natureza : l.item->natureza);
      case 7:
        return DaNota(l, d.valor_total);
      case 8:
        return DaNota(l, d.valor_ipi);
      case 9:
        return DaNota(l, d.isentas);
      case 10:
        return DaNota(l, d.outros_ipi);
      case 11:
        return Celula::DeTexto("  ");
      case 12:
        return Situacao1(d);
      case 13:
        return CodStatus(l);
      // A sale's record 51 has always left the cancellation out; a discarded sale's keeps it.
      case 14:
        return d.ramo == RamoDaNota::Descartada ? CodCancelamento(l) : Celula::DeTexto("");
      case 15:
        return Celula::DeTexto(Tipo(d));
      case 16:
        return Celula::DeTextoLido(l.nota->modelo);
      case 17:
        return Soma(l, 0);
      default:
        return Soma(l, 1);
    }
  }
  static void Somar(LinhaDeNota& l, const ItemDoPeriodo& i) {
    SomarQuantia(l.somas[0], i.valor);
    // Only a purchase's items carry their own IPI.
    if (l.documento->ramo == RamoDaNota::Compra) SomarQuantia(l.somas[1], i.ipi);
  }
  static bool MesmaLinha(const ItemDoPeriodo& a, const ItemDoPeriodo& b) {
    return Comparar(Celula::DeTextoLido(a.natureza), Celula::DeTextoLido(b.natureza)) == 0;
  }
};

struct Tabela53 {
  using Linha = LinhaDeNota;
  static constexpr std::string_view kNomes[] = {"CPFCNPJ",
                                                "INSCRICAO",
                                                "DATA_DOCUMENTO",
                                                "ESTADO",
                                                "MODELO",
                                                "SERIE",
                                                "NUMERO",
                                                "NATUREZA_OPERACAO",
                                                "EMISSOR_DOCUMENTO",
                                                "BASE_CALCULO_ICMS_SUBSTITUIDA",
                                                "VALOR_ICMS_SUBSTITUIDA",
                                                "OUTRAS",
                                                "SITUACAO",
                                                "BRANCOS",
                                                "COD_STATUS",
                                                "COD_CANCELAMENTO",
                                                "TIPO"};
  // The rows of a distinct union, without ORDER BY, come in the order of every column.
  static constexpr std::size_t kOrdem[] = {0, 1,  2,  3,  4,  5,  6,  7, 8,
                                           9, 10, 11, 12, 13, 14, 15, 16};
  static constexpr std::span<const std::size_t> kSomas{};

  static Celula CelulaDe(const LinhaDeNota& l, std::size_t coluna) {
    const DocumentoDoPeriodo& d = *l.documento;
    switch (coluna) {
      case 0:
        return Cnpj(l);
      case 1:
        return Inscricao(l);
      case 2:
        return Celula::DeData(d.data);
      case 3:
        return Estado(l);
      case 4:
        return Celula::DeTextoLido(l.nota->modelo);
      case 5:
        return Celula::DeTextoLido(l.nota->serie);
      case 6:
        return Celula::DeTextoLido(l.nota->numero);
      // Here a discarded sale carries its items' operation codes.
      case 7:
        return Celula::DeTextoLido(l.item->natureza);
      case 8:
        return Emissor(l);
      case 9:
        return DaNota(l, d.base_st);
      case 10:
        return DaNota(l, d.icms_st);
      case 11:
        return DaNota(l, d.outras);
      case 12:
        return Situacao1(d);
      case 13:
        return Celula::DeTexto(" ");
      case 14:
        return CodStatus(l);
      // A sale's record 53 has always left the cancellation out, as its 51.
      case 15:
        return d.ramo == RamoDaNota::Descartada ? CodCancelamento(l) : Celula::DeTexto("");
      default:
        return Celula::DeTexto(Tipo(d));
    }
  }
  static void Somar(LinhaDeNota&, const ItemDoPeriodo&) {}
  static bool MesmaLinha(const ItemDoPeriodo& a, const ItemDoPeriodo& b) {
    return Comparar(Celula::DeTextoLido(a.natureza), Celula::DeTextoLido(b.natureza)) == 0;
  }
};

// Which invoices have rows, as the joins of the statements chose them: a purchase of a model
// other than 65, a sale with its return of a model other than 65, a discarded sale (its
// returns of model 65 were never read), each with its party, registered, with its main
// address; the registrations that count are those with that address.
bool RegistroCompleto(const RegistroDaParte& r) {
  return r.com_registro && r.com_endereco;
}
bool NotaComRegistros(const NotaDoPeriodo& n, const DocumentoDoPeriodo& d) {
  return n.com_retorno && d.com_parte && ForaDoModelo65(n.modelo);
}

// The rows of `Tabela` in its order, equal rows made one with their sums added.
template <class Tabela>
std::vector<LinhaDeNota> LinhasDasNotas(const NotasDoPeriodo& notas,
                                        bool descartada_uma_linha_por_nota) {
  std::vector<LinhaDeNota> linhas;
  for (const NotaDoPeriodo& n : notas.Notas()) {
    const DocumentoDoPeriodo& d = notas.Documento(n);
    if (!NotaComRegistros(n, d)) continue;
    const std::size_t inicio = linhas.size();
    for (const RegistroDaParte& r : d.registros) {
      if (!RegistroCompleto(r)) continue;
      const RegistroDaParte* parte = d.ramo == RamoDaNota::Descartada ? nullptr : &r;
      if (d.ramo == RamoDaNota::Descartada && linhas.size() > inicio) break;
      for (const ItemDoPeriodo& i : d.itens) {
        if (d.ramo == RamoDaNota::Descartada && descartada_uma_linha_por_nota) {
          if (linhas.size() == inicio) linhas.push_back({&n, &d, nullptr, &i, {}});
          break;
        }
        LinhaDeNota* linha = nullptr;
        for (std::size_t k = inicio; k < linhas.size(); ++k) {
          if (linhas[k].parte == parte && Tabela::MesmaLinha(*linhas[k].item, i)) {
            linha = &linhas[k];
            break;
          }
        }
        if (linha == nullptr) {
          linhas.push_back({&n, &d, parte, &i, {}});
          linha = &linhas.back();
        }
        Tabela::Somar(*linha, i);
      }
    }
  }
  const auto comparar = [](const LinhaDeNota& a, const LinhaDeNota& b, std::size_t coluna) {
    return Comparar(Tabela::CelulaDe(a, coluna), Tabela::CelulaDe(b, coluna));
  };
  const auto soma = [](std::size_t coluna) {
    for (std::size_t s : Tabela::kSomas) {
      if (s == coluna) return true;
    }
    return false;
  };
  // The order of the statement, then every other column but the sums, so that equal rows
  // come together.
  std::vector<std::size_t> ordem(std::begin(Tabela::kOrdem), std::end(Tabela::kOrdem));
  for (std::size_t c = 0; c < std::size(Tabela::kNomes); ++c) {
    if (!soma(c) && std::find(ordem.begin(), ordem.end(), c) == ordem.end()) ordem.push_back(c);
  }
  const auto diferenca = [&](const LinhaDeNota& a, const LinhaDeNota& b) {
    for (std::size_t c : ordem) {
      if (const int r = comparar(a, b, c); r != 0) return r;
    }
    return 0;
  };
  std::sort(linhas.begin(), linhas.end(),
            [&](const LinhaDeNota& a, const LinhaDeNota& b) { return diferenca(a, b) < 0; });
  // Equal rows, now side by side, become one with their sums added.
  std::size_t unicas = 0;
  for (std::size_t k = 0; k < linhas.size(); ++k) {
    if (unicas > 0 && diferenca(linhas[unicas - 1], linhas[k]) == 0) {
      for (std::size_t s = 0; s < std::size(linhas[k].somas); ++s)
        SomarQuantia(linhas[unicas - 1].somas[s], linhas[k].somas[s].Valor());
      continue;
    }
    if (unicas != k) linhas[unicas] = linhas[k];
    ++unicas;
  }
  linhas.resize(unicas);
  linhas.shrink_to_fit();
  return linhas;
}

}  // namespace

std::vector<std::string> MontarTotaisDasNotas(const NotasDoPeriodo& lidas, RegimeTributario regime,
                                              Lista50& registros) {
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

  VistaDaLinha<Tabela50> q;
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (const LinhaDeNota& linha : LinhasDasNotas<Tabela50>(lidas, true)) {
    q.Mostrar(linha);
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

std::vector<std::string> NotasDosTotais(const NotasDoPeriodo& lidas) {
  NotasNaOrdem notas;
  VistaDaLinha<Tabela50> q;
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (const LinhaDeNota& linha : LinhasDasNotas<Tabela50>(lidas, true)) {
    q.Mostrar(linha);
    v.DefinirOrigens(kOrigens50.Da(q));
    v.Numero("NUMERO", "Número da nota");
    notas.Acrescentar(ChaveDaLinha(q));
  }
  return notas.Retirar();
}

void MontarIpiDasNotas(const NotasDoPeriodo& lidas, Lista51& registros) {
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

  VistaDaLinha<Tabela51> q;
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (const LinhaDeNota& linha : LinhasDasNotas<Tabela51>(lidas, true)) {
    q.Mostrar(linha);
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

void MontarSubstituicaoDasNotas(const NotasDoPeriodo& lidas, Lista53& registros) {
  VistaDaLinha<Tabela53> q;
  LeituraVerificada v(q, {}, [&q] { return DescricaoNota(q); });
  for (const LinhaDeNota& linha : LinhasDasNotas<Tabela53>(lidas, false)) {
    q.Mostrar(linha);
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
