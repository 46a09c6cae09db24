// The fields of every record type of the SINTEGRA file, in line order: the one description of
// each record's shape. The line builder (Linha, format.h) takes each field's width and format
// from here as it appends; a reader of SINTEGRA files splits a line by the same table.
#ifndef KORVAN_WRITER_RECORD_FIELDS_H_
#define KORVAN_WRITER_RECORD_FIELDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sintegra {

// The format of a field in the official layouts: N holds digits only, X any character.
enum class Formato : std::uint8_t { N, X };

// What a field holds, where a check of the file needs to know it.
enum class Conteudo : std::uint8_t {
  // The default of campo::N and campo::X: a field no check singles out by its content, such as the
  // fax, a bank code or a declaration text.
  Outro,
  Tipo,        // the record type's own text ("50", "60" + "M"...)
  // campo::Brancos gives every filler this content, the name "Brancos" and format X.
  Brancos,     // filler
  // campo::Data fixes width 8 and format N for every field of this kind.
  Data,        // AAAAMMDD
  // campo::MesAno fixes width 6 and format N; records 55, 60R and 61R use it.
  MesAno,      // MMAAAA
  // campo::CnpjCpf fixes width 14 and format N; only the name varies per field.
  CnpjCpf,     // CNPJ, or a CPF preceded by zeros
  // campo::Inscricao fixes width 14 and format X, so letters pass the format.
  Inscricao,   // state registration, or "ISENTO"
  // campo::Uf fixes width 2 and format X.
  UF,          // state abbreviation, or "EX"
  // campo::Cfop fixes width 4 and format N.
  Cfop,        // operation code
  // campo::Modelo gives a field of width 2 in format N, but records 60M, 60I, 88SP03 and 88STITNF
  // mark a field of width 2 in format X with this content.
  Modelo,      // model of the fiscal document
  // Always format X; width 3 by default, 1 in records 70 and 71, 2 in 76 and 77.
  Serie,       // series of the fiscal document
  // Format N; width 6 by default, 9 in 88STITNF and 10 in records 76 and 77.
  Numero,      // number of the fiscal document
  Item,        // item number inside a document
  // Format X; width 14 by default, 11 in record 77 and 60 in 88STITNF.
  Produto,     // product or service code
  // campo::Valor gives 2 decimals by default, and every table here keeps that default.
  Valor,       // an amount, with the field's decimals
  // campo::Quantidade gives 3 decimals by default; 88STES and 88STITNF pass 2.
  Quantidade,  // a quantity, with the field's decimals
  // Not every field of this kind has digits and decimals: the 60 subtypes mark a field in format X
  // with no decimals, and records 76 and 77 a two-digit field in format N with no decimals.
  Aliquota,    // a tax rate, with the field's decimals
};

// One column of a record line. A table is an array of these in line order; a field's position is
// never stored and comes only from the widths before it.
struct CampoLeiaute {
  std::string_view nome;  // as the user reads it in a message: "CNPJ/CPF", "Série"...
  // Characters the field takes; LeiauteRegistro adds these up for positions and for the line
  // length.
  std::uint16_t largura;
  Formato formato;
  // Zero for every field not made by campo::Valor, campo::Quantidade or campo::Aliquota.
  std::uint8_t decimais;  // implied decimals of amounts, quantities and rates
  // Set by the campo helpers; campo::N and campo::X take it as an argument and default to Outro.
  Conteudo conteudo;
  // The repeated entries of record 90 that a line does not use are left blank.
  bool pode_ficar_em_branco = false;
};

// A record type's text, its field table and its line length, which Consistente holds together at
// compile time.
struct LeiauteRegistro {
  // Not unique: kLeiaute90 and kLeiaute90TotalGeral both have "90", while 88SME and 88SMS have
  // their own texts but share one field table.
  std::string_view tipo;  // the text the line starts with: "50", "60M", "88STITNF"
  // Views one of the static kCampos arrays below, so it never dangles.
  std::span<const CampoLeiaute> campos;
  // Must equal the sum of the field widths; Consistente fails the build otherwise.
  std::size_t comprimento;  // characters of the line: 126 but for four 88 records

  // First and last position (counted from 1, as the layouts number them) of field `i`.
  constexpr std::size_t Inicio(std::size_t i) const {
    // Position 1 is the first character, and each earlier field moves the start by its width: in
    // kCampos50, field 3 (the date) starts at 1 + 2 + 14 + 14 = 31.
    std::size_t posicao = 1;
    // The walk is linear in i; i may equal campos.size(), which gives the position just past the
    // last field.
    for (std::size_t k = 0; k < i; ++k)
      posicao += campos[k].largura;
    return posicao;
  }
  // For the same date field of kCampos50: 31 + 8 - 1 = 38. Needs i below campos.size(), since it
  // reads the width of field i.
  constexpr std::size_t Fim(std::size_t i) const { return Inicio(i) + campos[i].largura - 1; }
  // One less than the position past the last field: for kCampos90, 2 + 14 + 14 + 9 × (2 + 8) + 5 +
  // 1 = 126.
  constexpr std::size_t SomaDasLarguras() const { return Inicio(campos.size()) - 1; }
};

// The layout of a record type by its text ("50", "60M", "88EAN", "90"...); nullptr for a type
// the writer does not know. "90" gives the type-totals line, which the grand-total line also
// fits (its "99" is one more entry, the rest blank).
const LeiauteRegistro* LeiauteDoTipo(std::string_view tipo);

// The record type of a line of a file, told by its first characters: two for most types; 60
// and 61 carry their subtype at position 3 (61 has blanks there, 61R an "R"); the 88 records
// a subtype of one to six characters from position 3. Empty for a line of no known type.
std::string_view TipoDaLinha(std::string_view linha);

// Every layout the writer knows, record 90's two lines included.
std::span<const LeiauteRegistro* const> TodosOsLeiautes();

// --- The tables ---------------------------------------------------------------------------

namespace campo {

// The two digits every line starts with; its Conteudo::Tipo is what makes Consistente count it
// toward the type text.
constexpr CampoLeiaute Tipo() {
  return {"Tipo", 2, Formato::N, 0, Conteudo::Tipo};
}
// The rest of the type text after the two digits, with a width per record: 1 for "60M", 3 for
// "88EAN", 6 for "88STITNF". Format X, as it holds letters.
constexpr CampoLeiaute Subtipo(std::uint16_t largura) {
  return {"Subtipo", largura, Formato::X, 0, Conteudo::Tipo};
}
// Digits only, no decimals; the content stays Outro unless the caller marks it.
constexpr CampoLeiaute N(std::string_view nome, std::uint16_t largura,
                         Conteudo conteudo = Conteudo::Outro) {
  return {nome, largura, Formato::N, 0, conteudo};
}
// Any characters, no decimals; the 60 subtypes and some 88 records pass Modelo or Aliquota here to
// mark a text field.
constexpr CampoLeiaute X(std::string_view nome, std::uint16_t largura,
                         Conteudo conteudo = Conteudo::Outro) {
  return {nome, largura, Formato::X, 0, conteudo};
}
constexpr CampoLeiaute Brancos(std::uint16_t largura) {
  return {"Brancos", largura, Formato::X, 0, Conteudo::Brancos};
}
constexpr CampoLeiaute Data(std::string_view nome) {
  return {nome, 8, Formato::N, 0, Conteudo::Data};
}
constexpr CampoLeiaute MesAno(std::string_view nome) {
  return {nome, 6, Formato::N, 0, Conteudo::MesAno};
}
// Decimals come after the width, so a table can leave them at 2 by naming only the field and its
// width.
constexpr CampoLeiaute Valor(std::string_view nome, std::uint16_t largura,
                             std::uint8_t decimais = 2) {
  return {nome, largura, Formato::N, decimais, Conteudo::Valor};
}
// The name is always "Quantidade"; only width and decimals vary.
constexpr CampoLeiaute Quantidade(std::uint16_t largura, std::uint8_t decimais = 3) {
  return {"Quantidade", largura, Formato::N, decimais, Conteudo::Quantidade};
}
// Always two decimals; the widths in the tables are 4, and 5 in record 75.
constexpr CampoLeiaute Aliquota(std::string_view nome, std::uint16_t largura) {
  return {nome, largura, Formato::N, 2, Conteudo::Aliquota};
}
// The name defaults to "CNPJ/CPF"; tables pass "CNPJ" and longer names where the record says whose
// number it is.
constexpr CampoLeiaute CnpjCpf(std::string_view nome = "CNPJ/CPF") {
  return {nome, 14, Formato::N, 0, Conteudo::CnpjCpf};
}
// The name defaults to "Inscrição Estadual"; records 71, 74, 88D, 88T and 88SP02 name whose
// registration it is.
constexpr CampoLeiaute Inscricao(std::string_view nome = "Inscrição Estadual") {
  return {nome, 14, Formato::X, 0, Conteudo::Inscricao};
}
constexpr CampoLeiaute Uf(std::string_view nome = "UF") {
  return {nome, 2, Formato::X, 0, Conteudo::UF};
}
constexpr CampoLeiaute Modelo(std::string_view nome = "Modelo") {
  return {nome, 2, Formato::N, 0, Conteudo::Modelo};
}
// The width comes first, so records 70, 71, 76 and 77 can narrow it and keep the default name.
constexpr CampoLeiaute Serie(std::uint16_t largura = 3, std::string_view nome = "Série") {
  return {nome, largura, Formato::X, 0, Conteudo::Serie};
}
// Marked Outro, so a check looking for Conteudo::Serie finds only the series beside it.
constexpr CampoLeiaute Subserie() {
  return {"Subsérie", 2, Formato::X, 0, Conteudo::Outro};
}
// The width comes first for the same reason as in Serie; records 61, 85 and 86 pass names of their
// own.
constexpr CampoLeiaute Numero(std::uint16_t largura = 6, std::string_view nome = "Número") {
  return {nome, largura, Formato::N, 0, Conteudo::Numero};
}
constexpr CampoLeiaute Cfop() {
  return {"CFOP", 4, Formato::N, 0, Conteudo::Cfop};
}
constexpr CampoLeiaute Item() {
  return {"Número do item", 3, Formato::N, 0, Conteudo::Item};
}
// The name comes after the width, so most tables call it with no arguments and get 14 characters.
constexpr CampoLeiaute Produto(std::uint16_t largura = 14,
                               std::string_view nome = "Código do produto") {
  return {nome, largura, Formato::X, 0, Conteudo::Produto};
}
// The last value sets pode_ficar_em_branco; only this helper and EntradaTotal set it, and only
// kCampos90 uses them.
constexpr CampoLeiaute EntradaTipo() {
  return {"Tipo a ser totalizado", 2, Formato::N, 0, Conteudo::Outro, true};
}
// Paired with EntradaTipo nine times in kCampos90: each pair is 2 + 8 = 10 characters.
constexpr CampoLeiaute EntradaTotal() {
  return {"Total de registros", 8, Formato::N, 0, Conteudo::Outro, true};
}

}  // namespace campo

// Records 10 and 11: the informant.
inline constexpr CampoLeiaute kCampos10[] = {
    campo::Tipo(),
    campo::CnpjCpf("CNPJ"),
    campo::Inscricao(),
    campo::X("Nome do contribuinte", 35),
    campo::X("Município", 30),
    campo::Uf(),
    campo::N("Fax", 10),
    campo::Data("Data inicial"),
    campo::Data("Data final"),
    campo::X("Código do convênio", 1),
    campo::X("Código da natureza das operações", 1),
    campo::X("Código da finalidade do arquivo", 1),
};
// 2 + 34 + 5 + 22 + 15 + 8 + 28 + 12 = 126; unlike record 10, it ends with no filler.
inline constexpr CampoLeiaute kCampos11[] = {
    campo::Tipo(),
    campo::X("Logradouro", 34),
    campo::N("Número", 5),
    campo::X("Complemento", 22),
    campo::X("Bairro", 15),
    campo::N("CEP", 8),
    campo::X("Nome do contato", 28),
    campo::N("Telefone", 12),
};

// Invoice totals: 50 (ICMS), 51 (IPI), 53 (tax substitution).
inline constexpr CampoLeiaute kCampos50[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Data("Data de emissão ou recebimento"),
    campo::Uf(),
    campo::Modelo(),
    campo::Serie(),
    campo::Numero(),
    campo::Cfop(),
    campo::X("Emitente", 1),
    campo::Valor("Valor total", 13),
    campo::Valor("Base de cálculo do ICMS", 13),
    campo::Valor("Valor do ICMS", 13),
    campo::Valor("Isenta ou não tributada", 13),
    campo::Valor("Outras", 13),
    campo::Aliquota("Alíquota", 4),
    campo::X("Situação", 1),
};
// No model or issuer field, unlike record 50: 2 + 14 + 14 + 8 + 2 + 3 + 6 + 4 + 4 × 13 + 20 + 1 =
// 126.
inline constexpr CampoLeiaute kCampos51[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Data("Data de emissão ou recebimento"),
    campo::Uf(),
    campo::Serie(),
    campo::Numero(),
    campo::Cfop(),
    campo::Valor("Valor total", 13),
    campo::Valor("Valor do IPI", 13),
    campo::Valor("Isenta ou não tributada do IPI", 13),
    campo::Valor("Outras do IPI", 13),
    campo::Brancos(20),
    campo::X("Situação", 1),
};
// The three amounts and two one-character flags leave 29 blanks to reach 126.
inline constexpr CampoLeiaute kCampos53[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Data("Data de emissão ou recebimento"),
    campo::Uf(),
    campo::Modelo(),
    campo::Serie(),
    campo::Numero(),
    campo::Cfop(),
    campo::X("Emitente", 1),
    campo::Valor("Base de cálculo do ICMS retido", 13),
    campo::Valor("ICMS retido", 13),
    campo::Valor("Despesas acessórias", 13),
    campo::X("Situação", 1),
    campo::X("Código da antecipação", 1),
    campo::Brancos(29),
};

// Items (54), their vehicle complement (56) and the products (75).
inline constexpr CampoLeiaute kCampos54[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Modelo(),
    campo::Serie(),
    campo::Numero(),
    campo::Cfop(),
    campo::X("CST", 3),
    campo::Item(),
    campo::Produto(14, "Código do produto ou serviço"),
    campo::Quantidade(11),
    campo::Valor("Valor do produto", 12),
    campo::Valor("Valor do desconto ou despesa acessória", 12),
    campo::Valor("Base de cálculo do ICMS", 12),
    campo::Valor("Base de cálculo do ICMS da substituição tributária", 12),
    campo::Valor("Valor do IPI", 12),
    campo::Aliquota("Alíquota do ICMS", 4),
};
// Fields 2 to 9 have the same widths and order as in kCampos54, so a key of party, series and
// number sits at the same positions in both records: 2 + 14 + 2 + 3 + 6 + 4 + 3 + 3 + 14 + 1 + 14
// + 4 + 17 + 39 = 126.
inline constexpr CampoLeiaute kCampos56[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Modelo(),
    campo::Serie(),
    campo::Numero(),
    campo::Cfop(),
    campo::X("CST", 3),
    campo::Item(),
    campo::Produto(),
    campo::N("Tipo de operação", 1),
    campo::CnpjCpf("CNPJ da concessionária"),
    campo::Aliquota("Alíquota do IPI", 4),
    campo::X("Chassi", 17),
    campo::Brancos(39),
};
// The IPI rate is 5 wide and the ICMS rate 4: 2 + 8 + 8 + 14 + 8 + 53 + 6 + 5 + 4 + 5 + 13 = 126.
inline constexpr CampoLeiaute kCampos75[] = {
    campo::Tipo(),
    campo::Data("Data inicial"),
    campo::Data("Data final"),
    campo::Produto(14, "Código do produto ou serviço"),
    campo::X("Código NCM", 8),
    campo::X("Descrição", 53),
    campo::X("Unidade de medida", 6),
    campo::Aliquota("Alíquota do IPI", 5),
    campo::Aliquota("Alíquota do ICMS", 4),
    campo::Aliquota("Redução da base de cálculo do ICMS", 5),
    campo::Valor("Base de cálculo do ICMS da substituição tributária", 13),
};

// The GNRE.
inline constexpr CampoLeiaute kCampos55[] = {
    campo::Tipo(),
    campo::CnpjCpf("CNPJ"),
    campo::Inscricao(),
    campo::Data("Data do pagamento"),
    campo::Uf("UF do contribuinte"),
    campo::Uf("UF favorecida"),
    campo::N("Banco", 3),
    campo::N("Agência", 4),
    campo::X("Número da GNRE", 20),
    campo::Valor("Valor", 13),
    campo::Data("Data de vencimento"),
    campo::MesAno("Mês e ano de referência"),
    campo::X("Número do convênio ou protocolo", 30),
};

// Fiscal printers.
inline constexpr CampoLeiaute kCampos60M[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::Data("Data de emissão"),
    campo::X("Número de série do equipamento", 20),
    campo::N("Número de ordem do equipamento", 3),
    campo::X("Modelo do documento fiscal", 2, Conteudo::Modelo),
    campo::N("COO inicial", 6),
    campo::N("COO final", 6),
    campo::N("Contador de redução Z", 6),
    campo::N("Contador de reinício de operação", 3),
    campo::Valor("Venda bruta", 16),
    campo::Valor("Totalizador geral", 16),
    campo::Brancos(37),
};
// The rate field is in format X with no decimals, so the format does not hold it to digits; 2 + 1
// + 8 + 20 + 4 + 12 + 79 = 126.
inline constexpr CampoLeiaute kCampos60A[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::Data("Data de emissão"),
    campo::X("Número de série do equipamento", 20),
    campo::X("Situação tributária ou alíquota", 4, Conteudo::Aliquota),
    campo::Valor("Valor acumulado", 12),
    campo::Brancos(79),
};
// 2 + 1 + 8 + 20 + 14 + 13 + 16 + 16 + 4 + 13 + 19 = 126; the quantity has the default 3 decimals.
inline constexpr CampoLeiaute kCampos60D[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::Data("Data de emissão"),
    campo::X("Número de série do equipamento", 20),
    campo::Produto(),
    campo::Quantidade(13),
    campo::Valor("Valor acumulado", 16),
    campo::Valor("Base de cálculo do ICMS", 16),
    campo::X("Situação tributária ou alíquota", 4, Conteudo::Aliquota),
    campo::Valor("Valor do ICMS", 13),
    campo::Brancos(19),
};
// The coupon number carries Conteudo::Numero and the item Conteudo::Item, as in the invoice items;
// 16 blanks close the 126 characters.
inline constexpr CampoLeiaute kCampos60I[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::Data("Data de emissão"),
    campo::X("Número de série do equipamento", 20),
    campo::X("Modelo do documento fiscal", 2, Conteudo::Modelo),
    campo::Numero(6, "Número do cupom"),
    campo::Item(),
    campo::Produto(),
    campo::Quantidade(13),
    campo::Valor("Valor do item", 13),  // quantity x unit price
    campo::Valor("Base de cálculo do ICMS", 12),
    campo::X("Situação tributária ou alíquota", 4, Conteudo::Aliquota),
    campo::Valor("Valor do ICMS", 12),
    campo::Brancos(16),
};
// A month and year of 6 characters in place of a date, then the same widths as kCampos61R: 2 + 1 +
// 6 + 14 + 13 + 16 + 16 + 4 + 54 = 126.
inline constexpr CampoLeiaute kCampos60R[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::MesAno("Mês e ano de emissão"),
    campo::Produto(),
    campo::Quantidade(13),
    campo::Valor("Valor acumulado", 16),
    campo::Valor("Base de cálculo do ICMS", 16),
    campo::X("Situação tributária ou alíquota", 4, Conteudo::Aliquota),
    campo::Brancos(54),
};

// Consumer documents per day (61) and per month and product (61R).
inline constexpr CampoLeiaute kCampos61[] = {
    campo::Tipo(),
    campo::Brancos(14),
    campo::Brancos(14),
    campo::Data("Data de emissão"),
    campo::Modelo(),
    campo::Serie(),
    campo::Subserie(),
    campo::Numero(6, "Número inicial de ordem"),
    campo::Numero(6, "Número final de ordem"),
    campo::Valor("Valor total", 13),
    campo::Valor("Base de cálculo do ICMS", 13),
    campo::Valor("Valor do ICMS", 12),
    campo::Valor("Isenta ou não tributada", 13),
    campo::Valor("Outras", 13),
    campo::Aliquota("Alíquota", 4),
    campo::Brancos(1),
};
// The same widths as kCampos60R, but its four-character rate comes from campo::Aliquota (format N,
// 2 decimals) where 60R has a text field.
inline constexpr CampoLeiaute kCampos61R[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::MesAno("Mês e ano de emissão"),
    campo::Produto(),
    campo::Quantidade(13),
    campo::Valor("Valor bruto", 16),
    campo::Valor("Base de cálculo do ICMS", 16),
    campo::Aliquota("Alíquota", 4),
    campo::Brancos(54),
};

// Transport documents (70, 71).
inline constexpr CampoLeiaute kCampos70[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Data("Data de emissão ou utilização"),
    campo::Uf(),
    campo::Modelo(),
    campo::Serie(1),
    campo::Subserie(),
    campo::Numero(),
    campo::Cfop(),
    campo::Valor("Valor total", 13),
    campo::Valor("Base de cálculo do ICMS", 14),
    campo::Valor("Valor do ICMS", 14),
    campo::Valor("Isenta ou não tributada", 14),
    campo::Valor("Outras", 14),
    campo::N("Modalidade do frete", 1),
    campo::X("Situação", 1),
};
// The second party reuses the same helpers under longer names, so a check by content finds two
// CNPJ/CPF, two registrations, two dates, two models, two series and two numbers in one line.
inline constexpr CampoLeiaute kCampos71[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Data("Data de emissão"),
    campo::Uf(),
    campo::Modelo(),
    campo::Serie(1),
    campo::Subserie(),
    campo::Numero(),
    campo::Uf("UF do remetente ou destinatário da nota fiscal"),
    campo::CnpjCpf("CNPJ/CPF do remetente ou destinatário da nota fiscal"),
    campo::Inscricao("Inscrição Estadual do remetente ou destinatário da nota fiscal"),
    campo::Data("Data de emissão da nota fiscal"),
    campo::Modelo("Modelo da nota fiscal"),
    campo::Serie(3, "Série da nota fiscal"),
    campo::Numero(6, "Número da nota fiscal"),
    campo::Valor("Valor total da nota fiscal", 14),
    campo::Brancos(12),
};

// Stock inventory.
inline constexpr CampoLeiaute kCampos74[] = {
    campo::Tipo(),
    campo::Data("Data do inventário"),
    campo::Produto(),
    campo::Quantidade(13),
    campo::Valor("Valor do produto", 13),
    campo::N("Código de posse das mercadorias", 1),
    campo::CnpjCpf("CNPJ do possuidor ou proprietário"),
    campo::Inscricao("Inscrição Estadual do possuidor ou proprietário"),
    campo::Uf("UF do possuidor ou proprietário"),
    campo::Brancos(45),
};

// Communication services (76, 77).
inline constexpr CampoLeiaute kCampos76[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Modelo(),
    campo::Serie(2),
    campo::Subserie(),
    campo::Numero(10),
    campo::Cfop(),
    campo::N("Tipo de receita", 1),
    campo::Data("Data de emissão ou recebimento"),
    campo::Uf(),
    campo::Valor("Valor total", 13),
    campo::Valor("Base de cálculo do ICMS", 13),
    campo::Valor("Valor do ICMS", 12),
    campo::Valor("Isenta ou não tributada", 12),
    campo::Valor("Outras", 12),
    {"Alíquota", 2, Formato::N, 0, Conteudo::Aliquota},
    campo::X("Situação", 1),
};
// It ends with the terminal number and no filler: 2 + 14 + 2 + 2 + 2 + 10 + 4 + 1 + 3 + 11 + 13 +
// 12 + 12 + 12 + 2 + 14 + 10 = 126.
inline constexpr CampoLeiaute kCampos77[] = {
    campo::Tipo(),
    campo::CnpjCpf(),
    campo::Modelo(),
    campo::Serie(2),
    campo::Subserie(),
    campo::Numero(10),
    campo::Cfop(),
    campo::N("Tipo de receita", 1),
    campo::Item(),
    campo::Produto(11, "Código do serviço"),
    campo::Quantidade(13),
    campo::Valor("Valor do serviço", 12),
    campo::Valor("Valor do desconto", 12),
    campo::Valor("Base de cálculo do ICMS", 12),
    {"Alíquota", 2, Formato::N, 0, Conteudo::Aliquota},
    campo::CnpjCpf("CNPJ/MF da operadora"),
    campo::N("Número do terminal", 10),
};

// Exports (85, 86).
inline constexpr CampoLeiaute kCampos85[] = {
    campo::Tipo(),
    campo::N("Número da declaração de exportação", 11),
    campo::Data("Data da declaração"),
    campo::X("Natureza da exportação", 1),
    campo::N("Registro de exportação", 12),
    campo::Data("Data do registro de exportação"),
    campo::X("Número do conhecimento de embarque", 16),
    campo::Data("Data do conhecimento de embarque"),
    campo::N("Tipo do conhecimento de transporte", 2),
    campo::N("País de destino", 4),
    campo::N("Reservado", 8),
    campo::Data("Data da averbação"),
    campo::Numero(6, "Número da nota fiscal"),
    campo::Data("Data de emissão da nota fiscal"),
    campo::Modelo(),
    campo::Serie(),
    campo::Brancos(19),
};
// 2 + 12 + 8 + 14 + 14 + 2 + 6 + 8 + 2 + 3 + 14 + 11 + 12 + 12 + 1 + 5 = 126.
inline constexpr CampoLeiaute kCampos86[] = {
    campo::Tipo(),
    campo::N("Registro de exportação", 12),
    campo::Data("Data do registro de exportação"),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Uf(),
    campo::Numero(6, "Número da nota fiscal"),
    campo::Data("Data de emissão da nota fiscal"),
    campo::Modelo(),
    campo::Serie(),
    campo::Produto(),
    campo::Quantidade(11),
    campo::Valor("Valor unitário", 12),
    campo::Valor("Valor total do produto", 12),
    campo::N("Relacionamento", 1),
    campo::Brancos(5),
};

// The 88 family.
inline constexpr CampoLeiaute kCampos88Ean[] = {
    campo::Tipo(),
    campo::Subtipo(3),
    campo::N("Versão do código EAN", 2),
    campo::Produto(),
    campo::X("Descrição", 53),
    campo::X("Unidade de medida", 6),
    campo::X("Código de barras", 14),
    campo::Brancos(32),
};
// The CPF here is a plain text field of 11, not campo::CnpjCpf, so no check by content sees it as
// one.
inline constexpr CampoLeiaute kCampos88EC[] = {
    campo::Tipo(),
    campo::Subtipo(2),
    campo::X("Nome do contabilista", 39),
    campo::X("CPF do contabilista", 11),
    campo::X("CRC do contabilista", 10),
    campo::X("Telefone do contabilista", 11),
    campo::X("E-mail do contabilista", 50),
    campo::N("Indicador de alteração", 1),
};
// The company's CNPJ is also a plain text field of 14, outside Conteudo::CnpjCpf.
inline constexpr CampoLeiaute kCampos88SF[] = {
    campo::Tipo(),
    campo::Subtipo(2),
    campo::X("Nome da empresa de software", 35),
    campo::X("CNPJ da empresa de software", 14),
    campo::X("CPF do técnico", 11),
    campo::X("Telefone da empresa de software", 11),
    campo::X("E-mail da empresa de software", 50),
    campo::N("Indicador de alteração", 1),
};
// Shared by 88SME and 88SMS, whose texts both take three characters after the two digits: 2 + 3 +
// 14 + 34 + 73 = 126.
inline constexpr CampoLeiaute kCampos88SemMovimento[] = {
    campo::Tipo(),      campo::Subtipo(3), campo::CnpjCpf("CNPJ"), campo::X("Declaração", 34),
    campo::Brancos(73),
};
// Five amounts of 12 each: 2 + 1 + 14 + 2 + 3 + 6 + 4 + 3 + 14 + 11 + 60 + 6 = 126.
inline constexpr CampoLeiaute kCampos88C[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::CnpjCpf(),
    campo::Modelo(),
    campo::Serie(),
    campo::Numero(),
    campo::Cfop(),
    campo::Item(),
    campo::Produto(),
    campo::Quantidade(11),
    campo::Valor("Base de cálculo do ICMS da substituição tributária", 12),
    campo::Valor("ICMS da substituição tributária a repassar", 12),
    campo::Valor("ICMS da substituição tributária a complementar", 12),
    campo::Valor("Base de cálculo da retenção", 12),
    campo::Valor("Parcela do imposto retido", 12),
    campo::Brancos(6),
};
// Three parties, each with CNPJ/CPF, UF and registration, in different orders for the first and
// for the places of exit and delivery; 5 blanks reach 126.
inline constexpr CampoLeiaute kCampos88D[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Uf(),
    campo::Modelo(),
    campo::Serie(),
    campo::Numero(),
    campo::X("Emitente", 1),
    campo::Data("Data de emissão"),
    campo::Data("Data de saída ou entrada"),
    campo::CnpjCpf("CNPJ do local de saída"),
    campo::Uf("UF do local de saída"),
    campo::Inscricao("Inscrição Estadual do local de saída"),
    campo::CnpjCpf("CNPJ do local de entrega"),
    campo::Uf("UF do local de entrega"),
    campo::Inscricao("Inscrição Estadual do local de entrega"),
    campo::Brancos(5),
};
// Its one-character subtype makes "88E" a prefix of "88EAN" and "88EC", which is why TipoDaLinha
// tries those first.
inline constexpr CampoLeiaute kCampos88E[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Produto(14, "Código do produto do informante"),
    campo::X("Código do produto na Secretaria da Fazenda", 14),
    campo::Brancos(67),
};
// Three plate and UF pairs of 7 + 2 each; 28 blanks reach 126.
inline constexpr CampoLeiaute kCampos88T[] = {
    campo::Tipo(),
    campo::Subtipo(1),
    campo::CnpjCpf(),
    campo::Data("Data de emissão"),
    campo::Uf(),
    campo::Modelo(),
    campo::Serie(),
    campo::Numero(),
    campo::X("Emitente", 1),
    campo::X("Modalidade do frete", 1),
    campo::CnpjCpf("CNPJ/CPF do transportador"),
    campo::Uf("UF do transportador"),
    campo::Inscricao("Inscrição Estadual do transportador"),
    campo::N("Modal", 1),
    campo::X("Placa do veículo 1", 7),
    campo::Uf("UF da placa 1"),
    campo::X("Placa do veículo 2", 7),
    campo::Uf("UF da placa 2"),
    campo::X("Placa do veículo 3", 7),
    campo::Uf("UF da placa 3"),
    campo::Brancos(28),
};
// One of the four longer lines: 2 + 4 + 8 + 14 + 53 + 6 + 13 + 13 + 13 + 1 + 14 + 14 + 2 = 157.
inline constexpr CampoLeiaute kCampos88SP02[] = {
    campo::Tipo(),
    campo::Subtipo(4),
    campo::Data("Data do estoque"),
    campo::Produto(),
    campo::X("Descrição", 53),
    campo::X("Unidade de medida", 6),
    campo::Quantidade(13),
    campo::Valor("Valor unitário", 13),
    campo::Valor("Valor total", 13),
    campo::X("Código de posse", 1),
    campo::CnpjCpf("CNPJ do possuidor"),
    campo::Inscricao("Inscrição Estadual do possuidor"),
    campo::Uf("UF do possuidor"),
};
// 144 characters; its model is a text field marked Modelo, and it carries two rates and two dates.
inline constexpr CampoLeiaute kCampos88SP03[] = {
    campo::Tipo(),
    campo::Subtipo(4),
    campo::CnpjCpf(),
    campo::Inscricao(),
    campo::Data("Data de recebimento"),
    campo::Uf(),
    campo::X("Modelo", 2, Conteudo::Modelo),
    campo::Serie(),
    campo::Numero(),
    campo::Cfop(),
    campo::X("Emitente", 1),
    campo::Valor("Valor total", 13),
    campo::Valor("Base de cálculo do ICMS", 13),
    campo::Valor("Valor do ICMS", 13),
    campo::Valor("Isenta ou não tributada", 13),
    campo::Valor("Outras", 13),
    campo::Aliquota("Alíquota", 4),
    campo::X("Situação", 1),
    campo::X("Benefício fiscal", 1),
    campo::Aliquota("Alíquota interna", 4),
    campo::Data("Data de emissão"),
    campo::X("Microempresa", 1),
};
// The shortest line: 2 + 4 + 14 + 8 + 14 + 13 + 12 + 12 = 79, with 2 decimals in the quantity.
inline constexpr CampoLeiaute kCampos88STES[] = {
    campo::Tipo(),
    campo::Subtipo(4),
    campo::CnpjCpf("CNPJ"),
    campo::Data("Data do inventário"),
    campo::Produto(),
    campo::Quantidade(13, 2),
    campo::Valor("ICMS da substituição tributária", 12),
    campo::Valor("ICMS da operação própria", 12),
};
// The longest line, 237 characters, of which the 60-character product and the 44-digit key take
// 104.
inline constexpr CampoLeiaute kCampos88STITNF[] = {
    campo::Tipo(),
    campo::Subtipo(6),
    campo::CnpjCpf("CNPJ"),
    campo::X("Modelo", 2, Conteudo::Modelo),
    campo::Serie(),
    campo::Numero(9),
    campo::Cfop(),
    campo::X("CST", 3),
    {"Número do item", 3, Formato::N, 0, Conteudo::Item},
    campo::Data("Data de entrada"),
    campo::Produto(60),
    campo::Quantidade(11, 2),
    campo::Valor("Valor do produto", 12),
    campo::Valor("Valor do desconto", 12),
    campo::Valor("Base de cálculo do ICMS da operação própria", 12),
    campo::Valor("Base de cálculo do ICMS da substituição tributária", 12),
    campo::Aliquota("Alíquota do ICMS da operação própria", 4),
    campo::Aliquota("Alíquota do ICMS da substituição tributária", 4),
    campo::Valor("Valor do IPI", 12),
    campo::N("Chave da NF-e", 44),
};

// Record 90: the type-totals line, nine entries that a line may leave blank, and the
// grand-total line.
inline constexpr CampoLeiaute kCampos90[] = {
    campo::Tipo(),
    campo::CnpjCpf("CNPJ"),
    campo::Inscricao(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::EntradaTipo(),
    campo::EntradaTotal(),
    campo::Brancos(5),
    campo::N("Número de registros tipo 90", 1),
};
// The same first three fields and last field as kCampos90; in place of nine entries and five
// blanks it has one entry and 85 blanks (2 + 8 + 85 = 95 = 9 × 10 + 5), and its entry may not be
// blank.
inline constexpr CampoLeiaute kCampos90TotalGeral[] = {
    campo::Tipo(),
    campo::CnpjCpf("CNPJ"),
    campo::Inscricao(),
    campo::N("Tipo a ser totalizado", 2),
    campo::N("Total de registros do arquivo", 8),
    campo::Brancos(85),
    campo::N("Número de registros tipo 90", 1),
};

// Each length here is checked against its table by the static_asserts below, so a wrong width in a
// table stops the build.
inline constexpr LeiauteRegistro kLeiaute10{"10", kCampos10, 126};
inline constexpr LeiauteRegistro kLeiaute11{"11", kCampos11, 126};
inline constexpr LeiauteRegistro kLeiaute50{"50", kCampos50, 126};
inline constexpr LeiauteRegistro kLeiaute51{"51", kCampos51, 126};
inline constexpr LeiauteRegistro kLeiaute53{"53", kCampos53, 126};
inline constexpr LeiauteRegistro kLeiaute54{"54", kCampos54, 126};
inline constexpr LeiauteRegistro kLeiaute55{"55", kCampos55, 126};
inline constexpr LeiauteRegistro kLeiaute56{"56", kCampos56, 126};
inline constexpr LeiauteRegistro kLeiaute60M{"60M", kCampos60M, 126};
inline constexpr LeiauteRegistro kLeiaute60A{"60A", kCampos60A, 126};
inline constexpr LeiauteRegistro kLeiaute60D{"60D", kCampos60D, 126};
inline constexpr LeiauteRegistro kLeiaute60I{"60I", kCampos60I, 126};
inline constexpr LeiauteRegistro kLeiaute60R{"60R", kCampos60R, 126};
inline constexpr LeiauteRegistro kLeiaute61{"61", kCampos61, 126};
inline constexpr LeiauteRegistro kLeiaute61R{"61R", kCampos61R, 126};
inline constexpr LeiauteRegistro kLeiaute70{"70", kCampos70, 126};
inline constexpr LeiauteRegistro kLeiaute71{"71", kCampos71, 126};
inline constexpr LeiauteRegistro kLeiaute74{"74", kCampos74, 126};
inline constexpr LeiauteRegistro kLeiaute75{"75", kCampos75, 126};
inline constexpr LeiauteRegistro kLeiaute76{"76", kCampos76, 126};
inline constexpr LeiauteRegistro kLeiaute77{"77", kCampos77, 126};
inline constexpr LeiauteRegistro kLeiaute85{"85", kCampos85, 126};
inline constexpr LeiauteRegistro kLeiaute86{"86", kCampos86, 126};
inline constexpr LeiauteRegistro kLeiaute88Ean{"88EAN", kCampos88Ean, 126};
inline constexpr LeiauteRegistro kLeiaute88EC{"88EC", kCampos88EC, 126};
inline constexpr LeiauteRegistro kLeiaute88SF{"88SF", kCampos88SF, 126};
// 88SME and 88SMS share kCampos88SemMovimento; only the type text tells them apart.
inline constexpr LeiauteRegistro kLeiaute88SME{"88SME", kCampos88SemMovimento, 126};
inline constexpr LeiauteRegistro kLeiaute88SMS{"88SMS", kCampos88SemMovimento, 126};
inline constexpr LeiauteRegistro kLeiaute88C{"88C", kCampos88C, 126};
inline constexpr LeiauteRegistro kLeiaute88D{"88D", kCampos88D, 126};
inline constexpr LeiauteRegistro kLeiaute88E{"88E", kCampos88E, 126};
inline constexpr LeiauteRegistro kLeiaute88T{"88T", kCampos88T, 126};
// The four lengths other than 126 are 157, 144, 79 and 237.
inline constexpr LeiauteRegistro kLeiaute88SP02{"88SP02", kCampos88SP02, 157};
inline constexpr LeiauteRegistro kLeiaute88SP03{"88SP03", kCampos88SP03, 144};
inline constexpr LeiauteRegistro kLeiaute88STES{"88STES", kCampos88STES, 79};
inline constexpr LeiauteRegistro kLeiaute88STITNF{"88STITNF", kCampos88STITNF, 237};
// Both 90 layouts share the type "90"; kLeiaute90 stands before kLeiaute90TotalGeral in
// kTodosOsLeiautes, so a lookup by type finds it first.
inline constexpr LeiauteRegistro kLeiaute90{"90", kCampos90, 126};
inline constexpr LeiauteRegistro kLeiaute90TotalGeral{"90", kCampos90TotalGeral, 126};

// Every table adds up to its line, and its leading type fields to the type's text.
constexpr bool Consistente(const LeiauteRegistro& leiaute) {
  std::size_t tipo = 0;
  // Only the leading fields count, up to the first not marked Tipo: for "60M", 2 + 1 = 3.
  for (std::size_t i = 0; i < leiaute.campos.size() && leiaute.campos[i].conteudo == Conteudo::Tipo;
       ++i) {
    tipo += leiaute.campos[i].largura;
  }
  // Both must hold: 88STES must sum to 79, and its type fields, 2 + 4, must cover the six
  // characters of "88STES".
  return leiaute.SomaDasLarguras() == leiaute.comprimento && tipo == leiaute.tipo.size();
}
// A layout gets checked only when it is named in one of these asserts.
static_assert(Consistente(kLeiaute10) && Consistente(kLeiaute11));
static_assert(Consistente(kLeiaute50) && Consistente(kLeiaute51) && Consistente(kLeiaute53));
static_assert(Consistente(kLeiaute54) && Consistente(kLeiaute55) && Consistente(kLeiaute56));
static_assert(Consistente(kLeiaute60M) && Consistente(kLeiaute60A) && Consistente(kLeiaute60D));
static_assert(Consistente(kLeiaute60I) && Consistente(kLeiaute60R));
static_assert(Consistente(kLeiaute61) && Consistente(kLeiaute61R));
static_assert(Consistente(kLeiaute70) && Consistente(kLeiaute71) && Consistente(kLeiaute74));
static_assert(Consistente(kLeiaute75) && Consistente(kLeiaute76) && Consistente(kLeiaute77));
static_assert(Consistente(kLeiaute85) && Consistente(kLeiaute86));
static_assert(Consistente(kLeiaute88Ean) && Consistente(kLeiaute88EC) && Consistente(kLeiaute88SF));
static_assert(Consistente(kLeiaute88SME) && Consistente(kLeiaute88SMS));
static_assert(Consistente(kLeiaute88C) && Consistente(kLeiaute88D) && Consistente(kLeiaute88E) &&
              Consistente(kLeiaute88T));
static_assert(Consistente(kLeiaute88SP02) && Consistente(kLeiaute88SP03));
static_assert(Consistente(kLeiaute88STES) && Consistente(kLeiaute88STITNF));
static_assert(Consistente(kLeiaute90) && Consistente(kLeiaute90TotalGeral));

// Every layout the writer knows, for the code that looks one up by its type.
inline constexpr std::array<const LeiauteRegistro*, 38> kTodosOsLeiautes = {
    &kLeiaute10,       &kLeiaute11,    &kLeiaute50,           &kLeiaute51,     &kLeiaute53,
    &kLeiaute54,       &kLeiaute55,    &kLeiaute56,           &kLeiaute60M,    &kLeiaute60A,
    &kLeiaute60D,      &kLeiaute60I,   &kLeiaute60R,          &kLeiaute61,     &kLeiaute61R,
    &kLeiaute70,       &kLeiaute71,    &kLeiaute74,           &kLeiaute75,     &kLeiaute76,
    &kLeiaute77,       &kLeiaute85,    &kLeiaute86,           &kLeiaute88Ean,  &kLeiaute88EC,
    &kLeiaute88SF,     &kLeiaute88SME, &kLeiaute88SMS,        &kLeiaute88C,    &kLeiaute88D,
    &kLeiaute88E,      &kLeiaute88T,   &kLeiaute88SP02,       &kLeiaute88SP03, &kLeiaute88STES,
    &kLeiaute88STITNF, &kLeiaute90,    &kLeiaute90TotalGeral,
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORD_FIELDS_H_
