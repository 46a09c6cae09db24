// Records 60M, 60A, 60D, 60I and 60R: the fiscal printer data of the period, which the ERP
// already keeps in the shape of the records. One record per row, in the order the database
// returns the rows (the order of the 60A, 60D and 60I lines under their reduction); nothing
// is summed here, the writer places each analytic record under its reduction by serial
// number and date when it writes the file. What the file cannot hold (a negative counter or
// amount, letters in a number) is refused with the column and the printer's row.
#include <memory>
#include <string>

#include "extraction/builders/builders.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

// The statements read the tables whole (SELECT *): every column is the table's own.
constexpr OrigemColuna kReducao[] = {
    {"ECFM_DATA_EMISSAO", "EMP_ECF_MODELO.ECFM_DATA_EMISSAO"},
    {"ECFM_NUM_ORDEM", "EMP_ECF_MODELO.ECFM_NUM_ORDEM"},
    {"ECFM_NUM_CONT_INICIO", "EMP_ECF_MODELO.ECFM_NUM_CONT_INICIO"},
    {"ECFM_NUM_CONT_FINAL", "EMP_ECF_MODELO.ECFM_NUM_CONT_FINAL"},
    {"ECFM_NUM_CRZ", "EMP_ECF_MODELO.ECFM_NUM_CRZ"},
    {"ECFM_NUM_CRO", "EMP_ECF_MODELO.ECFM_NUM_CRO"},
    {"ECFM_VL_VENDA_BRUTA", "EMP_ECF_MODELO.ECFM_VL_VENDA_BRUTA"},
    {"ECFM_VL_TOTALIZADOR_GERAL", "EMP_ECF_MODELO.ECFM_VL_TOTALIZADOR_GERAL"},
};
constexpr OrigemColuna kAnalitico[] = {
    {"ECFA_DATA_EMISSAO", "EMP_ECF_ANALITICO.ECFA_DATA_EMISSAO"},
    {"ECFA_VL_TOTALIZADOR_PARCIAL", "EMP_ECF_ANALITICO.ECFA_VL_TOTALIZADOR_PARCIAL"},
};
constexpr OrigemColuna kItem[] = {
    {"ECFI_DATA_EMISSAO", "EMP_ECF_ITENS.ECFI_DATA_EMISSAO"},
    {"ECFI_NUM_COO", "EMP_ECF_ITENS.ECFI_NUM_COO"},
    {"ECFI_NUM_ITEM", "EMP_ECF_ITENS.ECFI_NUM_ITEM"},
    {"ECFI_QUANTIDADE", "EMP_ECF_ITENS.ECFI_QUANTIDADE"},
    {"ECFI_VL_UNITARIO", "EMP_ECF_ITENS.ECFI_VL_UNITARIO"},
    {"ECFI_BASE_ICMS", "EMP_ECF_ITENS.ECFI_BASE_ICMS"},
    {"ECFI_VL_ICMS", "EMP_ECF_ITENS.ECFI_VL_ICMS"},
};

// "ECF BE091210100011204567 de 01/02/2024": the printer and the day of a row.
std::string DescricaoEcf(const Leitura& q, std::string_view serie, std::string_view dia) {
  std::string d = "ECF " + q.Texto(serie);
  if (!q.Nulo(dia)) d += " de " + FormatarDDMMAAAA(q.Data(dia));
  return d;
}

// "item 1 do cupom 000101 do ECF BE091210100011204567 de 01/02/2024".
std::string DescricaoItemDoCupom(const Leitura& q) {
  return "item " + q.Texto("ECFI_NUM_ITEM") + " do cupom " + q.Texto("ECFI_NUM_COO") + " do " +
         DescricaoEcf(q, "ECFI_NUM_SERIE", "ECFI_DATA_EMISSAO");
}

// The columns of a coupon item that records 60D and 60I both carry.
template <class Registro>
std::unique_ptr<Registro> ItemDoCupom(const Leitura& q, const LeituraVerificada& v) {
  auto r = std::make_unique<Registro>();
  r->Emissao = v.Data("ECFI_DATA_EMISSAO", "Data de emissão não informada");
  r->NumSerie = q.Texto("ECFI_NUM_SERIE");
  r->Codigo = q.Texto("ECFI_COD_ITEM");
  r->Quantidade = v.Inteiro("ECFI_QUANTIDADE", "Quantidade negativa");  // NULL reads as 0
  // The unit price of the item.
  r->Valor = v.Valor("ECFI_VL_UNITARIO", "Valor unitário negativo");
  r->BaseDeCalculo = v.Valor("ECFI_BASE_ICMS", "Base de cálculo do ICMS negativa");
  r->StAliquota = q.Texto("ECFI_SIT_ALIQUOTA_ICMS");
  r->ValorIcms = v.Valor("ECFI_VL_ICMS", "Valor do ICMS negativo");
  return r;
}

}  // namespace

void MontarReducoesZ(BancoDoErp& banco, const Geracao& c, Lista60M& registros) {
  Leitura q = banco.Ler(consultas::ReducoesZ());
  const LeituraVerificada v(
      q, kReducao, [&q] { return DescricaoEcf(q, "ECFM_NUM_SERIE", "ECFM_DATA_EMISSAO"); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro60M>();
    r->Emissao = v.Data("ECFM_DATA_EMISSAO", "Data da redução Z não informada");
    r->NumSerie = q.Texto("ECFM_NUM_SERIE");
    r->NumOrdem = v.InteiroDeTexto("ECFM_NUM_ORDEM", "Número de ordem do ECF");
    r->ModeloDoc = q.Texto("ECFM_MODELO");
    // Counters are 32-bit integer columns; NULL reads as 0.
    r->CooInicial = v.Inteiro("ECFM_NUM_CONT_INICIO", "Contador de ordem inicial negativo");
    r->CooFinal = v.Inteiro("ECFM_NUM_CONT_FINAL", "Contador de ordem final negativo");
    r->CRZ = v.Inteiro("ECFM_NUM_CRZ", "Contador de reduções Z negativo");
    r->CRO = v.Inteiro("ECFM_NUM_CRO", "Contador de reinício de operação negativo");
    r->VendaBruta = v.Valor("ECFM_VL_VENDA_BRUTA", "Venda bruta negativa");
    r->ValorGT = v.Valor("ECFM_VL_TOTALIZADOR_GERAL", "Totalizador geral negativo");
    registros.Adicionar(std::move(r));
  }
}

void MontarTotalizadoresParciais(BancoDoErp& banco, const Geracao& c, Lista60A& registros) {
  Leitura q = banco.Ler(consultas::TotalizadoresParciais());
  const LeituraVerificada v(
      q, kAnalitico, [&q] { return DescricaoEcf(q, "ECFA_NUM_SERIE", "ECFA_DATA_EMISSAO"); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro60A>();
    r->Emissao = v.Data("ECFA_DATA_EMISSAO", "Data da redução Z não informada");
    r->NumSerie = q.Texto("ECFA_NUM_SERIE");
    r->StAliquota = q.Texto("ECFA_SIT_ALIQUOTA_ICMS");
    r->Valor = v.Valor("ECFA_VL_TOTALIZADOR_PARCIAL", "Totalizador parcial negativo");
    registros.Adicionar(std::move(r));
  }
}

void MontarItensDosCupons(BancoDoErp& banco, const Geracao& c, Lista60I& registros) {
  Leitura q = banco.Ler(consultas::ItensDosCupons());
  const LeituraVerificada v(q, kItem, [&q] { return DescricaoItemDoCupom(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = ItemDoCupom<Registro60I>(q, v);
    r->Cupom = v.Numero("ECFI_NUM_COO", "Número do cupom");
    r->ModeloDoc = q.Texto("ECFI_MODELO");
    r->Item = v.Inteiro("ECFI_NUM_ITEM", "Número do item negativo");
    registros.Adicionar(std::move(r));
  }
}

void MontarResumoDiario(BancoDoErp& banco, const Geracao& c, Lista60D& registros) {
  Leitura q = banco.Ler(consultas::ResumoDiario());
  const LeituraVerificada v(q, kItem, [&q] { return DescricaoItemDoCupom(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    registros.Adicionar(ItemDoCupom<Registro60D>(q, v));
  }
}

void MontarResumoMensal(BancoDoErp& banco, const Geracao& c, Lista60R& registros) {
  Leitura q = banco.Ler(consultas::ResumoMensal());
  const LeituraVerificada v(q, kItem, [&q] { return DescricaoItemDoCupom(q); });
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    // Item by item, not summed: two items of a product in a month give two records.
    auto r = std::make_unique<Registro60R>();
    r->MesAno = FormatarMMAAAA(v.Data("ECFI_DATA_EMISSAO", "Data de emissão não informada"));
    r->Codigo = q.Texto("ECFI_COD_ITEM");
    r->Qtd = v.Inteiro("ECFI_QUANTIDADE", "Quantidade negativa");
    r->Valor = v.Valor("ECFI_VL_UNITARIO", "Valor unitário negativo");
    r->BaseDeCalculo = v.Valor("ECFI_BASE_ICMS", "Base de cálculo do ICMS negativa");
    r->Aliquota = q.Texto("ECFI_SIT_ALIQUOTA_ICMS");
    registros.Adicionar(std::move(r));
  }
}

}  // namespace sintegra
