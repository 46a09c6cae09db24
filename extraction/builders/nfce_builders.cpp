// Records 61 and 61R: the consumer e-invoices (model 65) of the sales module and of the point
// of sale, per day, model, series and rate (61) and per product and rate (61R).
#include <chrono>
#include <memory>
#include <string>

#include "extraction/builders/builders.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

// Where the columns of the two statements come from: the sales module or the point of sale.
// A row does not say which, except for the date: only the sales module's can be empty.
constexpr OrigemColuna kDia[] = {
    {"DATA_DOCUMENTO", "EMP_NFS.NFS_NF_DTEMISSAO"},
    {"MODELO", "EMP_NFS_RETORNO.NFSR_NF_MODELO ou EMP_PDV_RETORNO.PDVR_NF_MODELO"},
    {"NUMERO_INICIAL", "EMP_NFS_RETORNO.NFSR_NF_NUMERO ou EMP_PDV_RETORNO.PDVR_NF_NUMERO"},
    {"NUMERO_FINAL", "EMP_NFS_RETORNO.NFSR_NF_NUMERO ou EMP_PDV_RETORNO.PDVR_NF_NUMERO"},
    {"VALOR_TOTAL", "soma de EMP_NFS.NFS_VLR_TOTAL_NF ou de EMP_PDV.PDV_VLR_TOTAL_NF"},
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

}  // namespace

void MontarNfceDoDia(BancoDoErp& banco, const Geracao& c, RegimeTributario regime,
                     Lista61& registros) {
  // Under the two regimes of the Simples Nacional no ICMS base, value or rate is reported.
  const bool sem_icms = SemIcms(regime);
  Leitura q = banco.Ler(consultas::NfceDoDia());
  const std::chrono::sys_days primeiro{c.DataInicial.Data()};
  const std::chrono::sys_days ultimo{c.DataFinal.Data()};
  // One reading per day: the day's figures (first and last number, totals) are computed by
  // the statement over the whole day, and every row of the day carries them.
  std::chrono::sys_days dia = primeiro;
  // "NFC-e de 06/02/2024, série 101": the day's documents of one series.
  const LeituraVerificada v(q, kDia, [&q, &dia] {
    return "NFC-e de " + FormatarDDMMAAAA(DataHora::DeData(dia)) + ", série " + q.Texto("SERIE");
  });
  for (; dia <= ultimo; dia += std::chrono::days{1}) {
    for (q.Abrir(c, std::chrono::year_month_day{dia}); !q.Eof(); q.Proxima()) {
      auto r = std::make_unique<Registro61>();
      r->Emissao = v.Data("DATA_DOCUMENTO", "Data de emissão da NFC-e não informada");
      r->Modelo = v.Digitos("MODELO", "Modelo da NFC-e");
      r->Serie = q.Texto("SERIE");
      r->NumOrdemInicial = v.InteiroDeTexto("NUMERO_INICIAL", "Número inicial das NFC-e do dia");
      r->NumOrdemFinal = v.InteiroDeTexto("NUMERO_FINAL", "Número final das NFC-e do dia");
      r->Valor = v.Valor("VALOR_TOTAL", "Valor total negativo");
      r->Isentas = v.Valor("ISENTAS", "Valor isento ou não tributado negativo");
      if (sem_icms) {
        r->Outras = r->Valor;  // the whole value, without ICMS
      } else {
        r->BaseDeCalculo = v.Valor("BASE_CALCULO_ICMS", "Base de cálculo do ICMS negativa");
        r->ValorIcms = v.Valor("VALOR_ICMS", "Valor do ICMS negativo");
        r->Outras = v.Valor("OUTRAS", "Valor de outras operações negativo");
        r->Aliquota = v.Valor("ALIQUOTA", "Alíquota do ICMS negativa");
      }
      registros.Adicionar(std::move(r));
    }
  }
}

void MontarNfcePorProduto(BancoDoErp& banco, const Geracao& c, RegimeTributario regime,
                          Lista61R& registros) {
  const bool sem_icms = SemIcms(regime);
  // Every record carries the month of the start of the period, whatever its end.
  const std::string mes_ano = FormatarMMAAAA(c.DataInicial);
  Leitura q = banco.Ler(consultas::NfcePorProduto());
  const LeituraVerificada v(q, kProduto, [&q, &mes_ano] {
    return "NFC-e do produto " + q.Texto("CODIGO_ITEM") + " em " + mes_ano.substr(0, 2) + "/" +
           mes_ano.substr(2);
  });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro61R>();
    r->MesAno = mes_ano;
    r->Codigo = std::to_string(q.Inteiro("CODIGO_ITEM"));
    r->Qtd = v.Valor("QUANTIDADE", "Quantidade negativa");
    r->Valor = v.Valor("VALOR_BRUTO", "Valor bruto negativo");
    if (!sem_icms) {
      // A rate the ERP left empty cannot be reported as zero: the items would go out untaxed.
      if (q.Nulo("ALIQUOTA_ICMS")) {
        v.Recusar("ALIQUOTA_ICMS", "Alíquota do ICMS não informada", {});
      }
      r->BaseDeCalculo = v.Valor("ICMS_BASE", "Base de cálculo do ICMS negativa");
      r->Aliquota = v.Valor("ALIQUOTA_ICMS", "Alíquota do ICMS negativa");
    }
    registros.Adicionar(std::move(r));
  }
}

}  // namespace sintegra
