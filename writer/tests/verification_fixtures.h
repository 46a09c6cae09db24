// Small SINTEGRA files for the tests of the check, built with the writer's own layouts: a
// company of São Paulo, its month of March 2024, an invoice with its item and product, and
// the records a case needs around them. Every record here is right; a case changes one field
// (through the record, or in the line itself where the writer would refuse the value).
#ifndef KORVAN_WRITER_TESTS_VERIFICATION_FIXTURES_H_
#define KORVAN_WRITER_TESTS_VERIFICATION_FIXTURES_H_

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "line_helpers.h"
#include "writer/layouts.h"

namespace sintegra::teste {

inline constexpr const char* kCnpjEmpresa = "11222333000181";
inline constexpr const char* kIeEmpresa = "110042490114";  // SP
inline constexpr const char* kCnpjCliente = "11444777000161";
inline constexpr const char* kIeCliente = "123456785016";  // SP
inline constexpr const char* kIeRio = "99999993";          // RJ

inline Registro10 Empresa() {
  Registro10 r;
  r.CNPJ = kCnpjEmpresa;
  r.Inscricao = kIeEmpresa;
  r.RazaoSocial = "Comércio Ação Ltda";
  r.Cidade = "São Paulo";
  r.Estado = "SP";
  r.Telefone = "1133334444";
  r.DataInicial = Dia(1);
  r.DataFinal = Dia(31);
  r.CodigoConvenio = "3";
  r.NaturezaInformacoes = "3";
  r.FinalidadeArquivo = "1";
  return r;
}

inline Registro11 Endereco() {
  return {"Rua Augusta", "100", "Sala 2", "Consolação", "01305-000", "João", "1133334444"};
}

// Sale of product 18 to a customer of the same state: invoice 10240, one item of R$ 100,00.
inline Registro50 Nota(const std::function<void(Registro50&)>& ajuste = {}) {
  Registro50 r;
  r.CPFCNPJ = kCnpjCliente;
  r.Inscricao = kIeCliente;
  r.DataDocumento = Dia(5);
  r.UF = "SP";
  r.Modelo = "55";
  r.Serie = "1";
  r.Numero = "10240";
  r.Cfop = "5102";
  r.EmissorDocumento = "P";
  r.ValorContabil = 100;
  r.BasedeCalculo = 100;
  r.Icms = 18;
  r.Aliquota = 18;
  r.Situacao = "N";
  if (ajuste) ajuste(r);
  return r;
}

inline Registro51 Ipi(const std::function<void(Registro51&)>& ajuste = {}) {
  Registro51 r;
  r.CPFCNPJ = kCnpjCliente;
  r.Inscricao = kIeCliente;
  r.DataDocumento = Dia(5);
  r.Estado = "SP";
  r.Serie = "1";
  r.Numero = "10240";
  r.CFOP = "5102";
  r.ValorContabil = 100;
  r.Situacao = "N";
  if (ajuste) ajuste(r);
  return r;
}

inline Registro53 Substituicao(const std::function<void(Registro53&)>& ajuste = {}) {
  Registro53 r;
  r.CPFCNPJ = kCnpjCliente;
  r.Inscricao = kIeCliente;
  r.DataDocumento = Dia(5);
  r.Estado = "SP";
  r.Modelo = "55";
  r.Serie = "1";
  r.Numero = "10240";
  r.CFOP = "5102";
  r.Emitente = "P";
  r.BaseST = 140;
  r.IcmsRetido = 7.2;
  r.Situacao = "N";
  if (ajuste) ajuste(r);
  return r;
}

inline Registro54 Item(const std::function<void(Registro54&)>& ajuste = {}) {
  Registro54 r;
  r.CPFCNPJ = kCnpjCliente;
  r.Modelo = "55";
  r.Serie = "1";
  r.Numero = "10240";
  r.CFOP = "5102";
  r.CST = "000";
  r.NumeroItem = 1;
  r.Codigo = "18";
  r.Quantidade = 2;
  r.Valor = 100;
  r.BasedeCalculo = 100;
  r.Aliquota = 18;
  if (ajuste) ajuste(r);
  return r;
}

inline Registro75 Produto(const std::string& codigo = "18") {
  Registro75 r;
  r.DataInicial = Dia(1);
  r.DataFinal = Dia(31);
  r.Codigo = codigo;
  r.NCM = "22030000";
  r.Descricao = "Cerveja Pilsen 350 ml";
  r.Unidade = "UN";
  r.AliquotaICMS = 18;
  return r;
}

inline Registro60M Reducao(unsigned dia, const std::string& serie = "BE0123") {
  Registro60M r;
  r.Emissao = Dia(dia);
  r.NumSerie = serie;
  r.NumOrdem = 1;
  r.ModeloDoc = "2D";
  r.CooInicial = 100;
  r.CooFinal = 180;
  r.CRZ = static_cast<std::int32_t>(dia);
  r.CRO = 1;
  r.VendaBruta = 1500;
  r.ValorGT = 250000;
  return r;
}

inline Registro60A Totalizador(unsigned dia, const std::string& serie = "BE0123") {
  return {Dia(dia), serie, "1800", 1500};
}

inline Registro61 Nfce(const std::function<void(Registro61&)>& ajuste = {}) {
  Registro61 r;
  r.Emissao = Dia(5);
  r.Modelo = "65";
  r.Serie = "1";
  r.NumOrdemInicial = 10;
  r.NumOrdemFinal = 20;
  r.Valor = 300;
  r.BaseDeCalculo = 300;
  r.ValorIcms = 54;
  r.Aliquota = 18;
  if (ajuste) ajuste(r);
  return r;
}

// The usual body: the invoice, its item and its product.
inline std::vector<std::string> Venda() {
  return {LinhaRegistro50(Nota()), LinhaRegistro54(Item()), LinhaRegistro75(Produto())};
}

// The line with `texto` written over it from position `de` (counted from 1).
inline std::string Trocar(std::string linha, std::size_t de, const std::string& texto) {
  linha.replace(de - 1, texto.size(), texto);
  return linha;
}

// The type under which record 90 counts a line; empty for a line of no known type.
inline std::string TipoTotalizado(const std::string& linha) {
  const std::string tipo = TipoDaLinha(linha);
  return tipo.size() > 2 ? tipo.substr(0, 2) : tipo;
}

// The lines of a whole file: 10, 11, the body and record 90 counting the body's lines.
inline std::vector<std::string> Linhas(const std::vector<std::string>& corpo,
                                       const Registro10& r10 = Empresa()) {
  std::vector<std::string> linhas = {LinhaRegistro10(r10), LinhaRegistro11(Endereco())};
  std::map<std::string, std::int64_t> por_tipo;
  for (const std::string& linha : corpo) {
    linhas.push_back(linha);
    ++por_tipo[TipoTotalizado(linha)];
  }
  std::vector<TotalRegistro90> totais;
  for (const auto& [tipo, quantidade] : por_tipo) {
    // 10, 11 and 90 count only in the grand total; a line of no type neither.
    const bool informar = tipo != "10" && tipo != "11" && tipo != "90" && !tipo.empty();
    totais.push_back({tipo.empty() ? "00" : tipo, quantidade, informar});
  }
  for (std::string& linha : LinhasRegistro90(r10, totais))
    linhas.push_back(std::move(linha));
  return linhas;
}

// The lines joined as the file holds them, each ended by `fim`.
inline std::string Juntar(const std::vector<std::string>& linhas, const std::string& fim = "\r\n") {
  std::string arquivo;
  for (const std::string& linha : linhas)
    arquivo += linha + fim;
  return arquivo;
}

// Lines in the writer's Windows-1252 bytes, each ended by `fim`.
inline std::string Bytes(const std::vector<std::string>& linhas, const std::string& fim = "\r\n") {
  return Utf8ParaWindows1252(Juntar(linhas, fim));
}

// A whole file of the body, as the writer writes it.
inline std::string Arquivo(const std::vector<std::string>& corpo,
                           const Registro10& r10 = Empresa()) {
  return Bytes(Linhas(corpo, r10));
}

// The usual file, right in every field.
inline std::string Certo() {
  return Arquivo(Venda());
}

// The text with its first `de` replaced by `para`.
inline std::string Substituir(std::string texto, const std::string& de, const std::string& para) {
  const std::size_t onde = texto.find(de);
  EXPECT_NE(onde, std::string::npos) << de;
  if (onde != std::string::npos) texto.replace(onde, de.size(), para);
  return texto;
}

}  // namespace sintegra::teste

#endif  // KORVAN_WRITER_TESTS_VERIFICATION_FIXTURES_H_
