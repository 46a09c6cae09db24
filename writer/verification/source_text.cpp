/*
 * Builds the short text that names a line of a SINTEGRA file by its own fields, so a finding can
 * point to the document, product, reduction or totals it comes from. OrigemDaLinha chooses a
 * wording from the record type of the line's layout. It reads each field by name through
 * TextoDoCampo, which looks up the field's start and width in the profile and trims the slice it
 * cuts. The formatting helpers then shape numbers, dates, tax ids and amounts. A field name that
 * the profile lacks gives empty text, so the piece built from it comes out empty or is left out.
 */
#include "writer/verification/source_text.h"

#include "writer/check/tax_ids.h"
#include "writer/verification/reader.h"

namespace sintegra {
namespace {

// Empty text counts as not all digits, so each caller returns an empty field unchanged instead of
// formatting it.
bool SoAlgarismos(std::string_view texto) {
  if (texto.empty()) return false;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Only the space character is trimmed, not tabs. A field of nothing but spaces becomes empty.
std::string_view Aparado(std::string_view texto) {
  while (!texto.empty() && texto.back() == ' ')
    texto.remove_suffix(1);
  while (!texto.empty() && texto.front() == ' ')
    texto.remove_prefix(1);
  return texto;
}

// "NF 10240 de 11.444.777/0001-61": a document by its number and the other party.
std::string Documento(std::string_view nome, const PerfilLeiaute& p, std::string_view linha,
                      std::string_view campo_numero, std::string_view campo_cnpj) {
  // The " de " part is added only when the id text is non-empty, and an all-zero id gives empty
  // text. Number "010240" with CNPJ "11444777000161" gives "NF 10240 de 11.444.777/0001-61".
  std::string texto(nome);
  texto += " " + SemZerosAEsquerda(TextoDoCampo(p, linha, campo_numero));
  const std::string parte = FormatarCnpjCpf(TextoDoCampo(p, linha, campo_cnpj));
  if (!parte.empty()) texto += " de " + parte;
  return texto;
}

void AcrescentarItem(std::string& texto, const PerfilLeiaute& p, std::string_view linha,
                     std::string_view campo_item, std::string_view campo_produto,
                     std::string_view nome_produto = "produto") {
  // The item and the product are each appended only when their field has text, so a line without
  // them keeps just the document part.
  const std::string item = TextoDoCampo(p, linha, campo_item);
  if (!item.empty()) texto += ", item " + SemZerosAEsquerda(item);
  const std::string produto = TextoDoCampo(p, linha, campo_produto);
  if (!produto.empty()) texto += ", " + std::string(nome_produto) + " " + produto;
}

std::string Reducao(const PerfilLeiaute& p, std::string_view linha) {
  return "redução Z de " + FormatarData(TextoDoCampo(p, linha, "Data de emissão")) + " do ECF " +
         TextoDoCampo(p, linha, "Número de série do equipamento");
}

std::string ProdutoNoMes(const PerfilLeiaute& p, std::string_view linha) {
  std::string mes = TextoDoCampo(p, linha, "Mês e ano de emissão");
  // "032024" becomes "03/2024". Text of any other length is shown as it was read.
  if (mes.size() == 6) mes = mes.substr(0, 2) + "/" + mes.substr(2);
  return OrigemDoProduto(TextoDoCampo(p, linha, "Código do produto")) + " em " + mes;
}

}  // namespace

std::string FormatarCnpjCpf(std::string_view campo) {
  // Anything other than exactly 14 digits comes back trimmed and unmasked.
  if (campo.size() != 14 || !SoAlgarismos(campo)) return std::string(Aparado(campo));
  // Zeros in every position mean there is no party, so Documento leaves out the " de " part.
  if (campo == "00000000000000") return {};
  const std::string c(campo);
  // A CPF fills the 14 positions after three leading zeros. When the check calls it a valid CPF,
  // the mask uses positions 3 to 13. Any other 14 digits get the CNPJ mask, even if their check
  // digits fail.
  if (VerificarCnpjCpf(campo) == SituacaoCnpjCpf::cpf_valido) {
    return c.substr(3, 3) + "." + c.substr(6, 3) + "." + c.substr(9, 3) + "-" + c.substr(12, 2);
  }
  return c.substr(0, 2) + "." + c.substr(2, 3) + "." + c.substr(5, 3) + "/" + c.substr(8, 4) + "-" +
         c.substr(12, 2);
}

std::string FormatarReais(std::int64_t centavos) {
  const bool negativo = centavos < 0;
  // Negating in unsigned arithmetic gives the magnitude even for the most negative int64, whose
  // signed negation would overflow.
  const std::uint64_t absoluto =
      negativo ? 0u - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
  std::string inteiro = std::to_string(absoluto / 100);
  // Dots go in from the right, so earlier insert positions stay valid: "1234567" gets a dot at 4
  // and then at 1, giving "1.234.567".
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3)
    inteiro.insert(static_cast<std::size_t>(i), ".");
  const std::uint64_t resto = absoluto % 100;
  // The cents are padded to two digits: 105 gives "1,05", and -5 gives "-0,05".
  return (negativo ? "-" : "") + inteiro + "," + (resto < 10 ? "0" : "") + std::to_string(resto);
}

std::string FormatarData(std::string_view aaaammdd) {
  if (aaaammdd.size() != 8 || !SoAlgarismos(aaaammdd)) return std::string(aaaammdd);
  const std::string d(aaaammdd);
  // "20240305" gives "05/03/2024".
  return d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4);
}

std::string SemZerosAEsquerda(std::string_view numero) {
  numero = Aparado(numero);
  // A number that is not all digits after trimming, such as "12A", is returned trimmed but
  // otherwise as read.
  if (!SoAlgarismos(numero)) return std::string(numero);
  const std::size_t primeiro = numero.find_first_not_of('0');
  // A field of nothing but zeros keeps a single "0" rather than becoming empty.
  return primeiro == std::string_view::npos ? "0" : std::string(numero.substr(primeiro));
}

std::string TextoDoCampo(const PerfilLeiaute& perfil, std::string_view linha,
                         std::string_view nome) {
  // The search is linear over the profile's fields, and the first field with that name wins.
  for (const CampoVerificado& c : perfil.campos) {
    if (c.campo->nome == nome) {
      return TextoParaMensagem(Aparado(CampoDaLinha(linha, c.inicio, c.largura)));
    }
  }
  return {};
}

std::string OMesmoEmMais(std::int64_t linhas, std::string_view singular, std::string_view plural) {
  // Two lines use the singular because the text then reads "mais 1". Four lines give "; o mesmo em
  // mais 3" followed by the plural.
  if (linhas <= 1) return {};
  return "; o mesmo em mais " + std::to_string(linhas - 1) + " " +
         std::string(linhas == 2 ? singular : plural);
}

std::string OrigemDoProduto(std::string_view codigo) {
  return "produto " + TextoParaMensagem(Aparado(codigo));
}

std::string OrigemDaLinha(const PerfilLeiaute& p, std::string_view linha) {
  // Types are compared as exact strings, so "88SP03" and "88SP02" take different branches.
  const std::string_view tipo = p.leiaute->tipo;
  if (tipo == "10") return "empresa " + FormatarCnpjCpf(TextoDoCampo(p, linha, "CNPJ"));
  if (tipo == "11") return "endereço da empresa";
  if (tipo == "50" || tipo == "51" || tipo == "53" || tipo == "88D" || tipo == "88T" ||
      tipo == "88SP03") {
    return Documento("NF", p, linha, "Número", "CNPJ/CPF");
  }
  // Record 54 calls its product field "Código do produto ou serviço". Records 56 and 88C call it
  // "Código do produto".
  if (tipo == "54" || tipo == "56" || tipo == "88C") {
    std::string texto = Documento("NF", p, linha, "Número", "CNPJ/CPF");
    AcrescentarItem(texto, p, linha, "Número do item",
                    tipo == "54" ? "Código do produto ou serviço" : "Código do produto");
    return texto;
  }
  if (tipo == "88STITNF") {
    std::string texto = Documento("NF", p, linha, "Número", "CNPJ");
    AcrescentarItem(texto, p, linha, "Número do item", "Código do produto");
    return texto;
  }
  if (tipo == "55") {
    return "GNRE " + TextoDoCampo(p, linha, "Número da GNRE") + " de " +
           FormatarData(TextoDoCampo(p, linha, "Data do pagamento"));
  }
  if (tipo == "60M" || tipo == "60A") return Reducao(p, linha);
  if (tipo == "60D") {
    return Reducao(p, linha) + ", " + OrigemDoProduto(TextoDoCampo(p, linha, "Código do produto"));
  }
  if (tipo == "60I") {
    std::string texto = "cupom " + SemZerosAEsquerda(TextoDoCampo(p, linha, "Número do cupom")) +
                        " de " + FormatarData(TextoDoCampo(p, linha, "Data de emissão")) +
                        " do ECF " + TextoDoCampo(p, linha, "Número de série do equipamento");
    AcrescentarItem(texto, p, linha, "Número do item", "Código do produto");
    return texto;
  }
  if (tipo == "60R" || tipo == "61R") return ProdutoNoMes(p, linha);
  if (tipo == "61") {
    const std::string modelo = TextoDoCampo(p, linha, "Modelo");
    // Model 65 is named NFC-e. Every other model is named by its number, followed by the range of
    // order numbers.
    return (modelo == "65" ? "NFC-e de " : "documentos modelo " + modelo + " de ") +
           FormatarData(TextoDoCampo(p, linha, "Data de emissão")) + ", números " +
           SemZerosAEsquerda(TextoDoCampo(p, linha, "Número inicial de ordem")) + " a " +
           SemZerosAEsquerda(TextoDoCampo(p, linha, "Número final de ordem"));
  }
  if (tipo == "70") return Documento("conhecimento", p, linha, "Número", "CNPJ/CPF");
  if (tipo == "71") {
    // Record 71 names both the transport document and the invoice it carries, each with its own
    // number and party fields.
    return Documento("conhecimento", p, linha, "Número", "CNPJ/CPF") + ", " +
           Documento("NF", p, linha, "Número da nota fiscal",
                     "CNPJ/CPF do remetente ou destinatário da nota fiscal");
  }
  if (tipo == "74") {
    return OrigemDoProduto(TextoDoCampo(p, linha, "Código do produto")) + " no inventário de " +
           FormatarData(TextoDoCampo(p, linha, "Data do inventário"));
  }
  if (tipo == "75") return OrigemDoProduto(TextoDoCampo(p, linha, "Código do produto ou serviço"));
  if (tipo == "76") return Documento("NF de serviço", p, linha, "Número", "CNPJ/CPF");
  if (tipo == "77") {
    std::string texto = Documento("NF de serviço", p, linha, "Número", "CNPJ/CPF");
    AcrescentarItem(texto, p, linha, "Número do item", "Código do serviço", "serviço");
    return texto;
  }
  if (tipo == "85") {
    return "declaração de exportação " +
           SemZerosAEsquerda(TextoDoCampo(p, linha, "Número da declaração de exportação"));
  }
  if (tipo == "86") {
    return "registro de exportação " +
           SemZerosAEsquerda(TextoDoCampo(p, linha, "Registro de exportação")) + ", NF " +
           SemZerosAEsquerda(TextoDoCampo(p, linha, "Número da nota fiscal"));
  }
  if (tipo == "88EAN" || tipo == "88SP02" || tipo == "88STES") {
    return OrigemDoProduto(TextoDoCampo(p, linha, "Código do produto"));
  }
  if (tipo == "88E") {
    return OrigemDoProduto(TextoDoCampo(p, linha, "Código do produto do informante"));
  }
  if (tipo == "88EC") return "contabilista";
  if (tipo == "88SF") return "empresa de software";
  if (tipo == "90") return "totais do arquivo";
  // A type with no branch above gives empty text.
  return {};
}

}  // namespace sintegra
