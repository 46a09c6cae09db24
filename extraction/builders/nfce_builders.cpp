// Records 61 and 61R: the consumer e-invoices (model 65) of the sales module and of the point
// of sale, per day, model, series and rate (61) and per month, product and rate (61R). The
// statements group the items; here each group becomes its record, with the company's tax
// regime applied: under the Simples Nacional no rate is reported, so the rates of one key
// make one record, their amounts summed exactly.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "extraction/builders/builders.h"
#include "extraction/builders/exact_sum.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

// Where the columns of the two statements come from: the sales module or the point of sale.
constexpr OrigemColuna kDia[] = {
    {"DATA_DOCUMENTO",
     "EMP_NFS_RETORNO.NFSR_DATA_AUTORIZACAO ou EMP_PDV_RETORNO.PDVR_DATA_AUTORIZACAO"},
    {"MODELO", "EMP_NFS_RETORNO.NFSR_NF_MODELO ou EMP_PDV_RETORNO.PDVR_NF_MODELO"},
    {"NUMERO_INICIAL", "EMP_NFS_RETORNO.NFSR_NF_NUMERO ou EMP_PDV_RETORNO.PDVR_NF_NUMERO"},
    {"NUMERO_FINAL", "EMP_NFS_RETORNO.NFSR_NF_NUMERO ou EMP_PDV_RETORNO.PDVR_NF_NUMERO"},
    {"VALOR_TOTAL", "soma de EMP_NFSI.NFSI_PRD_VLR_TOTAL ou de EMP_PDVI.PDVI_PRD_VLR_TOTAL"},
    {"BASE_CALCULO_ICMS",
     "soma de EMP_NFSI.NFSI_ICMS_BASE_CALCULO ou de EMP_PDVI.PDVI_ICMS_BASE_CALCULO"},
    {"VALOR_ICMS", "soma de EMP_NFSI.NFSI_ICMS_VLR_ALQ ou de EMP_PDVI.PDVI_ICMS_VLR_ALQ"},
    {"ISENTAS", "soma de EMP_NFS.NFS_ICMS_BASE_02 ou de EMP_PDV.PDV_ICMS_BASE_02"},
    {"OUTRAS", "soma de EMP_NFSI.NFSI_VLR_OUTRAS_DESP_NF ou de EMP_PDVI.PDVI_VLR_OUTRAS_DESP_NF"},
    {"ALIQUOTA", "EMP_NFSI.NFSI_ICMS_PER_ALQ ou EMP_PDVI.PDVI_ICMS_PER_ALQ"},
};
constexpr OrigemColuna kProduto[] = {
    {"QUANTIDADE", "soma de EMP_NFSI.NFSI_PRD_QTD_MOV ou de EMP_PDVI.PDVI_PRD_QTD_MOV"},
    {"VALOR_BRUTO", "soma de EMP_NFSI.NFSI_PRD_VLR_TOTAL ou de EMP_PDVI.PDVI_PRD_VLR_TOTAL"},
    {"ICMS_BASE", "soma de EMP_NFSI.NFSI_ICMS_BASE_CALCULO ou de EMP_PDVI.PDVI_ICMS_BASE_CALCULO"},
    {"ALIQUOTA_ICMS", "EMP_NFSI.NFSI_ICMS_PER_ALQ ou EMP_PDVI.PDVI_ICMS_PER_ALQ"},
};

// Adds the column's amount, checked, to a sum.
void Somar(SomaExata& soma, const LeituraVerificada& v, std::string_view coluna,
           std::string_view recusa) {
  const fb::DecimalExato valor = v.ValorExato(coluna, recusa);
  if (!soma.Somar(valor)) v.Recusar(coluna, "Soma grande demais", valor.Texto());
}

// A record 61 being built from the rows of its group (several rates under the Simples).
struct Grupo61 {
  std::unique_ptr<Registro61> registro;
  SomaExata valor, base, icms, isentas, outras;
};

// The records of one day, model and series wait for the last row of that series: they all
// carry its first and last numbers.
class SerieDoDia {
 public:
  SerieDoDia(bool sem_icms, Lista61& destino) : sem_icms_(sem_icms), destino_(destino) {}

  // Whether the row belongs to the series being built.
  bool Continua(const Registro61& r) const {
    return !grupos_.empty() &&
           std::tie(r.Emissao, r.Modelo, r.Serie) == std::tie(grupos_.front().registro->Emissao,
                                                              grupos_.front().registro->Modelo,
                                                              grupos_.front().registro->Serie);
  }

  // The group of the row's rate: a new one, or under the Simples the series' only one.
  Grupo61& Grupo(std::unique_ptr<Registro61> r, std::int32_t inicial, std::int32_t final) {
    if (grupos_.empty()) {
      inicial_ = inicial;
      final_ = final;
    } else {
      inicial_ = std::min(inicial_, inicial);
      final_ = std::max(final_, final);
    }
    if (!sem_icms_ || grupos_.empty()) {
      grupos_.emplace_back();
      grupos_.back().registro = std::move(r);
    }
    return grupos_.back();
  }

  // Hands the records of the series to the list.
  void Concluir() {
    for (Grupo61& g : grupos_) {
      Registro61& r = *g.registro;
      r.NumOrdemInicial = inicial_;
      r.NumOrdemFinal = final_;
      r.Valor = g.valor.ParaDouble();
      r.Isentas = g.isentas.ParaDouble();
      if (sem_icms_) {
        r.Outras = r.Valor;  // the whole value, without ICMS
      } else {
        r.BaseDeCalculo = g.base.ParaDouble();
        r.ValorIcms = g.icms.ParaDouble();
        r.Outras = g.outras.ParaDouble();
      }
      destino_.Adicionar(std::move(g.registro));
    }
    grupos_.clear();
  }

 private:
  bool sem_icms_;
  Lista61& destino_;
  std::vector<Grupo61> grupos_;
  std::int32_t inicial_ = 0;
  std::int32_t final_ = 0;
};

}  // namespace

void MontarNfcePorDia(BancoDoErp& banco, const Geracao& c, RegimeTributario regime,
                      Lista61& registros) {
  // Under the two regimes of the Simples Nacional no ICMS base, value or rate is reported.
  const bool sem_icms = SemIcms(regime);
  Leitura q = banco.Ler(consultas::NfcePorDia());
  // "NFC-e de 06/02/2024, série 101": the day's documents of one series.
  const LeituraVerificada v(q, kDia, [&q] {
    std::string d = "NFC-e";
    if (!q.Nulo("DATA_DOCUMENTO")) d += " de " + FormatarDDMMAAAA(q.Data("DATA_DOCUMENTO"));
    return d + ", série " + q.Texto("SERIE");
  });
  SerieDoDia serie(sem_icms, registros);
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro61>();
    r->Emissao = v.Data("DATA_DOCUMENTO", "Data de autorização da NFC-e não informada");
    r->Modelo = v.Digitos("MODELO", "Modelo da NFC-e");
    r->Serie = q.Texto("SERIE");
    if (!sem_icms) r->Aliquota = v.Valor("ALIQUOTA", "Alíquota do ICMS negativa");
    const std::int32_t inicial = v.InteiroDeTexto("NUMERO_INICIAL", "Número inicial das NFC-e");
    const std::int32_t final = v.InteiroDeTexto("NUMERO_FINAL", "Número final das NFC-e");
    if (!serie.Continua(*r)) serie.Concluir();
    Grupo61& g = serie.Grupo(std::move(r), inicial, final);
    Somar(g.valor, v, "VALOR_TOTAL", "Valor total negativo");
    Somar(g.isentas, v, "ISENTAS", "Valor isento ou não tributado negativo");
    if (!sem_icms) {
      Somar(g.base, v, "BASE_CALCULO_ICMS", "Base de cálculo do ICMS negativa");
      Somar(g.icms, v, "VALOR_ICMS", "Valor do ICMS negativo");
      Somar(g.outras, v, "OUTRAS", "Valor de outras operações negativo");
    }
  }
  serie.Concluir();
}

void MontarNfcePorProduto(BancoDoErp& banco, const Geracao& c, RegimeTributario regime,
                          Lista61R& registros) {
  const bool sem_icms = SemIcms(regime);
  Leitura q = banco.Ler(consultas::NfcePorProduto());
  std::string mes_ano;  // "MMYYYY" of the current row
  const LeituraVerificada v(q, kProduto, [&q, &mes_ano] {
    return "NFC-e do produto " + q.Texto("CODIGO_ITEM") + " em " + mes_ano.substr(0, 2) + "/" +
           mes_ano.substr(2);
  });
  // The record being built, with its sums: under the Simples the rates of a month and product
  // (adjacent rows) are one record.
  std::unique_ptr<Registro61R> atual;
  SomaExata quantidade, valor, base;
  auto concluir = [&] {
    if (!atual) return;
    atual->Qtd = quantidade.ParaDouble();
    atual->Valor = valor.ParaDouble();
    if (!sem_icms) atual->BaseDeCalculo = base.ParaDouble();
    registros.Adicionar(std::move(atual));
    quantidade = valor = base = SomaExata{};
  };
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    mes_ano = FormatarMMAAAA(DataHora::DeData(static_cast<int>(q.Inteiro("ANO")),
                                              static_cast<unsigned>(q.Inteiro("MES")), 1));
    const std::string codigo = std::to_string(q.Inteiro("CODIGO_ITEM"));
    double aliquota = 0;
    if (!sem_icms) {
      // A rate the ERP left empty cannot be reported as zero: the items would go out untaxed.
      if (q.Nulo("ALIQUOTA_ICMS")) {
        v.Recusar("ALIQUOTA_ICMS", "Alíquota do ICMS não informada", {});
      }
      aliquota = v.Valor("ALIQUOTA_ICMS", "Alíquota do ICMS negativa");
    }
    if (!atual || atual->MesAno != mes_ano || atual->Codigo != codigo ||
        atual->Aliquota != aliquota) {
      concluir();
      atual = std::make_unique<Registro61R>();
      atual->MesAno = mes_ano;
      atual->Codigo = codigo;
      atual->Aliquota = aliquota;
    }
    Somar(quantidade, v, "QUANTIDADE", "Quantidade negativa");
    Somar(valor, v, "VALOR_BRUTO", "Valor bruto negativo");
    if (!sem_icms) Somar(base, v, "ICMS_BASE", "Base de cálculo do ICMS negativa");
  }
  concluir();
}

}  // namespace sintegra
