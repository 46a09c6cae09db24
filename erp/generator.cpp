/*
 * Fills an empty ERP database with one company's registrations and months of fiscal movement for
 * demos and benchmarks. Gerador drives it: Executar writes states, cities, parties and products in
 * one transaction, then each month in its own (purchases, sales, consumer invoices, checkout
 * coupons, fiscal printer days), then the GNRE forms. Every random choice comes from one engine
 * seeded by the options, so the same options give the same values. Amounts are integers in
 * ten-thousandths, and counters kept in Gerador number ids, documents and printer totals across
 * months. CriarBancoErp creates the schema first and removes the database if anything fails.
 */
#include "erp/generator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "erp/catalog.h"
#include "erp/documents.h"
#include "extraction/firebird/script.h"
#include "extraction/firebird/statement.h"

namespace sintegra::erp {
namespace {

using fb::Comando;
using fb::DecimalExato;

// Amounts in ten-thousandths, as DECIMAL(18,4) stores them.
using Valor = std::int64_t;
// One unit in ten-thousandths: a quantity of 1 or a price of 1.00 is 10000.
constexpr Valor kUm = 10000;

Valor Centavos(std::int64_t centavos) {
  // E.g. 2890 cents becomes 289000, that is 28.90.
  return centavos * 100;
}

// The product of a quantity and a price (both in ten-thousandths), rounded to cents.
Valor Multiplicar(Valor quantidade, Valor preco) {
  // E.g. 2.5 kg (25000) at 9.99 (99900): 25000 * 99900 / 10000 = 249750, and adding 50 before
  // dropping the last two digits rounds it to 249800, that is 24.98.
  const Valor bruto = quantidade * preco / kUm;
  return (bruto + 50) / 100 * 100;
}

// `percentual` (whole percent) of a value, rounded to cents.
Valor Percentual(Valor base, int percentual) {
  // E.g. 18% of 249800 is 44964; (44964 + 50) / 100 * 100 = 45000, that is 4.50.
  return (base * percentual / 100 + 50) / 100 * 100;
}

DecimalExato Dec(Valor valor) {
  // Exponent -4 makes the integer an exact count of ten-thousandths for the driver.
  return {valor, -4};
}

// Columns the ERP leaves NULL when there is nothing to say.
void TextoOuNulo(Comando& comando, std::size_t posicao, const std::string& texto) {
  if (texto.empty()) {
    comando.DefinirNulo(posicao);
  } else {
    comando.DefinirTexto(posicao, texto);
  }
}

void InteiroOuNulo(Comando& comando, std::size_t posicao, std::optional<int> valor) {
  if (valor) {
    comando.DefinirInteiro(posicao, *valor);
  } else {
    comando.DefinirNulo(posicao);
  }
}

// At most `n` characters of a UTF-8 text.
std::string Cortar(const std::string& texto, std::size_t n) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A byte whose top two bits are not 10 starts a character; when the start of character n + 1
    // is met, everything before it is kept. A 45-character name cut at 40 keeps its first 40
    // characters, however many bytes they take.
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && caracteres++ == n) {
      return texto.substr(0, i);
    }
  }
  return texto;
}

std::string Digitos(std::uint64_t numero, int largura) {
  char buffer[32];
  // Zero-pads to `largura` but never cuts: a number with more digits comes out longer. Bruto() is
  // below 2^32, so ten digits always hold it.
  std::snprintf(buffer, sizeof buffer, "%0*llu", largura, static_cast<unsigned long long>(numero));
  return buffer;
}

class Aleatorio {
 public:
  // One engine for the whole run, so the sequence of draws, and with it every generated value,
  // depends only on the seed and the order of calls.
  explicit Aleatorio(std::uint32_t semente) : motor_(semente) {}
  // An integer from `de` to `ate`, both included.
  int Entre(int de, int ate) {
    // Requires ate >= de. E.g. Entre(85, 120) takes the draw modulo 36 and adds 85.
    return de + static_cast<int>(motor_() % static_cast<std::uint32_t>(ate - de + 1));
  }
  // Per thousand: Chance(150) is true when the draw modulo 1000 is 0 to 149, about 15%.
  bool Chance(int porMil) { return static_cast<int>(motor_() % 1000) < porMil; }
  template <typename T>
  const T& Um(std::span<const T> lista) {
    // The list must not be empty.
    return lista[motor_() % lista.size()];
  }
  std::uint32_t Bruto() { return motor_(); }

 private:
  std::mt19937 motor_;
};

// A supplier or customer as movement needs it: its entity id, its state (SP or not decides CFOP
// and rate) and whether it is a person.
struct Parte {
  int id;
  std::string uf;
  bool consumidor;
};

// An active product as documents use it; preco and custo are in ten-thousandths, and porPeso marks
// kilogram products, whose quantities get fractions.
struct Produto {
  int id;
  std::string nome;
  int aliquota;
  bool substituicao;
  int aliquotaIpi;
  Valor preco;
  Valor custo;
  bool porPeso;
};

// One document line with every amount computed up front, so header totals and item rows are
// written from the same values.
struct Item {
  const Produto* produto;
  Valor quantidade;
  Valor unitario;
  Valor total;
  int aliquota;
  Valor base;
  Valor icms;
  Valor baseSt;
  Valor ipi;
  std::string cfop;
};

// A numbering of documents of one model and series.
struct Serie {
  std::string modelo;
  std::string serie;
  long proximo;
  // Returns the current number and advances, so each call uses up a number of the series whether
  // or not a document is written for it.
  std::string Numero() { return std::to_string(proximo++); }
};

// Holds every counter and open statement of one generation run; it is used once, through Executar.
class Gerador {
 public:
  Gerador(fb::Conexao& conexao, const OpcoesGerador& opcoes, const Progresso& progresso)
      : conexao_(conexao), opcoes_(opcoes), progresso_(progresso), aleatorio_(opcoes.semente) {}

  // Each phase commits its own transaction. Months run from anoInicial/mesInicial and wrap
  // December to January: a start in month 11 for 3 months gives months 11, 12 and 1 of the next
  // year.
  ResumoGeracao Executar() {
    Avisar("Gerando cadastros");
    {
      fb::Transacao t = conexao_.IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
      Cadastros(t);
      t.Confirmar();
    }
    int ano = opcoes_.anoInicial;
    int mes = opcoes_.mesInicial;
    for (int i = 0; i < opcoes_.meses; ++i) {
      char titulo[64];
      std::snprintf(titulo, sizeof titulo, "Gerando movimento de %02d/%04d", mes, ano);
      Avisar(titulo);
      fb::Transacao t = conexao_.IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
      Mes(t, ano, static_cast<unsigned>(mes));
      t.Confirmar();
      if (++mes > 12) {
        mes = 1;
        ++ano;
      }
    }
    {
      fb::Transacao t = conexao_.IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
      Gnre(t);
      t.Confirmar();
    }
    return resumo_;
  }

 private:
  void Avisar(const std::string& texto) {
    if (progresso_) progresso_(texto);
  }

  // A scale below 1 counts as 1, so every volume is at least its base amount.
  int Escala() const { return std::max(1, opcoes_.escala); }

  // ------------------------------------------------------------------ registrations

  void Cadastros(fb::Transacao& t) {
    // States and cities go in first because cities refer to their state by id, found through
    // IdEstado.
    Comando uf(t, "INSERT INTO UF (UF_ID, UF_APELIDO, UF_NOME, UF_CODIGO_IBGE) VALUES (?,?,?,?)");
    for (const auto& e : catalogo::Estados()) {
      uf.DefinirInteiro(0, e.id);
      uf.DefinirTexto(1, e.sigla);
      uf.DefinirTexto(2, e.nome);
      uf.DefinirInteiro(3, e.ibge);
      uf.Executar();
    }
    Comando cid(t,
                "INSERT INTO CID (CID_ID, CID_NOME, CID_FKUF_ID, CID_CODIGO_IBGE) "
                "VALUES (?,?,?,?)");
    for (const auto& c : catalogo::Cidades()) {
      cid.DefinirInteiro(0, c.id);
      cid.DefinirTexto(1, c.nome);
      cid.DefinirInteiro(2, IdEstado(c.uf));
      cid.DefinirInteiro(3, c.ibge);
      cid.Executar();
    }

    // The three entity statements stay open as members because Entidade, Documento and Endereco
    // are called once per party from NovaParte.
    ent_.emplace(t,
                 "INSERT INTO ENT (ENT_ID, ENT_IDCLASSE, ENT_NOME, ENT_FANTASIA, ENT_CNPJCPF, "
                 "ENT_RESPONSAVEL, ENT_DTCAD) VALUES (?,?,?,?,?,?,?)");
    doc_.emplace(t,
                 "INSERT INTO ENT_DOC (ENTD_ID, ENTD_FKENT_ID, ENTDJ_INSCE, ENTDJ_INSCM, "
                 "ENTDJ_CRT) VALUES (?,?,?,?,?)");
    end_.emplace(t,
                 "INSERT INTO ENT_END (ENTE_ID, ENTE_FKENT_ID, ENTE_TIPO, ENTE_END, ENTE_NO, "
                 "ENTE_COMPL, ENTE_BAI, ENTE_CEP, ENTE_FKCID_ID, ENTE_TEL1DDD, ENTE_TEL1) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?)");

    // The company itself: Campinas, normal regime (CRT 3), a shop and a warehouse address.
    Entidade(1, "LIC", "Mercantil Ipê Amarelo Ltda", "Ipê Amarelo", Cnpj("112223330001"),
             "Maria da Conceição Araújo");
    // The company's registration follows the SP rule, and its CNPJ base is the one Chave and Gnre
    // also pass to Cnpj, so access keys and GNRE forms name this same issuer.
    Documento(1, InscricaoEstadual("SP", 24431870), "3");
    Endereco(1, 1, "Avenida Júlio de Mesquita", "1250", "Sala 3", "Cambuí", "13025061", Cidade(1),
             true);
    Endereco(1, 2, "Rua Açaí", "77", "Depósito", "Jardim Chapadão", "13070150", Cidade(1), true);

    // Volumes grow with the scale but are capped: scale 1 gives 15 suppliers and 60 customers, of
    // whom every third (i % 3 == 2) is a person, 20 in all.
    const int fornecedores = std::min(12 + 3 * Escala(), 400);
    for (int i = 0; i < fornecedores; ++i)
      NovaParte("FOR", false, i);
    const int clientes = std::min(60 * Escala(), 6000);
    for (int i = 0; i < clientes; ++i)
      NovaParte("CLI", i % 3 == 2, i);
    // The final consumer of the point of sale and of NFC-e without identification.
    consumidorFinal_ = ProximoIdEntidade();
    // The final consumer takes the id after the last customer and has no CNPJ/CPF and no
    // registration, so Documento writes NULL for it.
    Entidade(consumidorFinal_, "CLI", "Consumidor Final", "", "", "");
    Documento(consumidorFinal_, "", "");
    Endereco(consumidorFinal_, 1, "Avenida Júlio de Mesquita", "1250", "", "Cambuí", "13025061",
             Cidade(1), false);
    // Ids are dense from 1, so the last id handed out is also the number of entities, company and
    // final consumer included.
    resumo_.entidades = proximaEntidade_ - 1;

    Produtos(t);
  }

  static int IdEstado(const char* sigla) {
    for (const auto& e : catalogo::Estados()) {
      // Returns 0 for an abbreviation not in the catalogue; every city's state is in it.
      if (std::string_view(e.sigla) == sigla) return e.id;
    }
    return 0;
  }

  // Precondition: id from 1 to the number of catalogue cities.
  static const catalogo::Cidade& Cidade(int id) { return catalogo::Cidades()[id - 1]; }

  int ProximoIdEntidade() { return proximaEntidade_++; }

  void Entidade(int id, const char* classe, const std::string& nome, const std::string& fantasia,
                const std::string& cnpjCpf, const std::string& responsavel) {
    // Keeps the counter ahead of ids given explicitly, such as the company's 1, so
    // ProximoIdEntidade does not hand them out again.
    if (id >= proximaEntidade_) proximaEntidade_ = id + 1;
    ent_->DefinirInteiro(0, id);
    ent_->DefinirTexto(1, classe);
    ent_->DefinirTexto(2, Cortar(nome, 40));
    TextoOuNulo(*ent_, 3, Cortar(fantasia, 40));
    TextoOuNulo(*ent_, 4, cnpjCpf);
    TextoOuNulo(*ent_, 5, responsavel);
    // Every entity gets the same fixed registration timestamp, so the rows depend only on the
    // seed.
    ent_->DefinirDataHora(6, DataHora::DeDataHora(2019, 3, 1, 36000));
    ent_->Executar();
  }

  void Documento(int entidade, const std::string& inscricao, const std::string& crt) {
    // The document row reuses the entity id as its own id: one document per entity.
    doc_->DefinirInteiro(0, entidade);
    doc_->DefinirInteiro(1, entidade);
    // People and exempt companies have no state registration: NULL for people, blank for
    // companies, as the ERP keeps them.
    if (inscricao.empty() && crt.empty()) {
      doc_->DefinirNulo(2);
    } else {
      doc_->DefinirTexto(2, inscricao);
    }
    doc_->DefinirNulo(3);
    TextoOuNulo(*doc_, 4, crt);
    doc_->Executar();
  }

  void Endereco(int entidade, int tipo, const std::string& rua, const std::string& numero,
                const std::string& complemento, const std::string& bairro, const std::string& cep,
                const catalogo::Cidade& cidade, bool telefone) {
    // Address ids run in their own counter across all entities.
    end_->DefinirInteiro(0, proximoEndereco_++);
    end_->DefinirInteiro(1, entidade);
    end_->DefinirInteiro(2, tipo);
    end_->DefinirTexto(3, rua);
    end_->DefinirTexto(4, numero);
    TextoOuNulo(*end_, 5, complemento);
    end_->DefinirTexto(6, bairro);
    end_->DefinirTexto(7, cep);
    end_->DefinirInteiro(8, cidade.id);
    if (telefone) {
      end_->DefinirTexto(9, cidade.ddd);
      // A seven-digit local number starting with 3, after the city's area code.
      end_->DefinirTexto(10, "3" + Digitos(aleatorio_.Bruto() % 10000000u, 7));
    } else {
      end_->DefinirNulo(9);
      end_->DefinirNulo(10);
    }
    end_->Executar();
  }

  void NovaParte(const char* classe, bool consumidor, int ordem) {
    const int id = ProximoIdEntidade();
    // Suppliers come from the South and Southeast; most customers are in the company's state.
    const bool fornecedor = std::string_view(classe) == "FOR";
    // Cities 1 to 10 are in SP; the 60% draw for suppliers or 15% for customers moves the party to
    // one of cities 11 to 22 in other states.
    int cidade = aleatorio_.Entre(1, 10);
    if (fornecedor ? aleatorio_.Chance(600) : aleatorio_.Chance(150)) {
      cidade = aleatorio_.Entre(11, 22);
    }
    const catalogo::Cidade& c = Cidade(cidade);
    std::string nome;
    std::string documento;
    std::string inscricao;
    if (consumidor) {
      nome = std::string(aleatorio_.Um(catalogo::Prenomes())) + " " +
             aleatorio_.Um(catalogo::Sobrenomes()) + " " + aleatorio_.Um(catalogo::Sobrenomes());
      // Base from 100000000 to 899999999, always nine digits before Cpf adds two check digits.
      documento = Cpf(Digitos(100000000u + aleatorio_.Bruto() % 800000000u, 9));
    } else {
      nome = std::string(aleatorio_.Um(catalogo::NomesEmpresa())) + " " +
             aleatorio_.Um(catalogo::RamosEmpresa()) + " Ltda";
      // An eight-digit company base from 10000000 to 99999998; parties whose position in their
      // loop leaves 3 modulo 7 (3, 10, 17...) are a second branch, 0002.
      documento = Cnpj(Digitos(10000000u + aleatorio_.Bruto() % 89999999u, 8) +
                       (ordem % 7 == 3 ? "0002" : "0001"));
      // One company in twenty is exempt from state registration.
      if (!aleatorio_.Chance(50)) {
        // Every catalogue city is in SP, PR, RJ, SC or RS, the states InscricaoEstadual has rules
        // for, so it does not throw here.
        inscricao = InscricaoEstadual(c.uf, 1000000u + aleatorio_.Bruto() % 89000000u);
      }
    }
    // Companies reuse their name as trade name; people get none, written as NULL.
    Entidade(id, classe, nome, consumidor ? "" : nome, documento, "");
    // CRT 1 for about 30% of companies and 3 for the rest; people get an empty CRT and, having no
    // registration either, a NULL registration.
    Documento(id, inscricao, consumidor ? "" : (aleatorio_.Chance(300) ? "1" : "3"));
    // The city's five-digit prefix plus three random digits: an eight-digit postcode.
    const std::string cep = std::string(c.cepPrefixo) + Digitos(aleatorio_.Bruto() % 1000u, 3);
    // Companies always get a phone on their main address, people in about half the cases.
    Endereco(id, 1, aleatorio_.Um(catalogo::Logradouros()),
             std::to_string(aleatorio_.Entre(10, 3999)), "", aleatorio_.Um(catalogo::Bairros()),
             cep, c, !consumidor || aleatorio_.Chance(500));
    // About 10% of companies get a second, delivery address with the same postcode and no phone.
    if (!consumidor && aleatorio_.Chance(100)) {
      Endereco(id, 2, aleatorio_.Um(catalogo::Logradouros()), "S/N", "Entrega",
               aleatorio_.Um(catalogo::Bairros()), cep, c, false);
    }
    Parte parte{id, c.uf, consumidor};
    (fornecedor ? fornecedores_ : (consumidor ? consumidores_ : clientes_)).push_back(parte);
  }

  void Produtos(fb::Transacao& t) {
    // ICMS rows get ids 1 to 5 in this order, and products refer to them by the position of their
    // rate plus one.
    Comando icms(t, "INSERT INTO EMP_ICMS (ICM_ID, ICM_NOME, ICM_ALQT) VALUES (?,?,?)");
    const std::array<int, 5> aliquotas = {0, 7, 12, 18, 25};
    for (std::size_t i = 0; i < aliquotas.size(); ++i) {
      icms.DefinirInteiro(0, static_cast<std::int64_t>(i + 1));
      icms.DefinirTexto(
          1, aliquotas[i] == 0 ? "Isento" : "Tributado " + std::to_string(aliquotas[i]) + "%");
      // The rate as a decimal with two places: 18 becomes 1800 with exponent -2.
      icms.DefinirDecimal(2, {aliquotas[i] * 100, -2});
      icms.Executar();
    }
    Comando und(t,
                "INSERT INTO EMP_PRODUTO_UNDMEDIDA (UND_ID, UND_APELIDO, UND_NOME) "
                "VALUES (?,?,?)");
    const std::array<const char*, 6> unidades = {"UN", "KG", "CX", "LT", "PC", "FD"};
    const std::array<const char*, 6> nomesUnidade = {"Unidade", "Quilograma", "Caixa",
                                                     "Litro",   "Peça",       "Fardo"};
    for (std::size_t i = 0; i < unidades.size(); ++i) {
      und.DefinirInteiro(0, static_cast<std::int64_t>(i + 1));
      und.DefinirTexto(1, unidades[i]);
      und.DefinirTexto(2, nomesUnidade[i]);
      und.Executar();
    }
    Comando prd(t,
                "INSERT INTO EMP_PRODUTO (PRD_ID, PRD_NOMECOMP, PRD_NCM, PRD_CODBARRA, "
                "PRD_FKICM_ID, PRD_FKUND1_ID, PRD_FKSIT_ID, PRD_PCOVENDA_EMB1, PRD_CUSTOMEDIO, "
                "PRD_ESTOQUE_ANTERIOR, PRD_DTCAD) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    const auto tipos = catalogo::TiposProduto();
    const auto marcas = catalogo::Marcas();
    // Scale 1 makes 150 products: all 30 kinds with the first five brands. From product 300 on,
    // the lot number (i / 300) is added so that names stay distinct.
    const int quantidade = std::min(150 * Escala(), 3000);
    for (int i = 0; i < quantidade; ++i) {
      const auto& tipo = tipos[static_cast<std::size_t>(i) % tipos.size()];
      const char* marca = marcas[(static_cast<std::size_t>(i) / tipos.size()) % marcas.size()];
      const int lote = i / static_cast<int>(tipos.size() * marcas.size());
      Produto p;
      p.id = i + 1;
      p.nome = std::string(tipo.nome) + " " + marca + (lote > 0 ? " " + std::to_string(lote) : "");
      p.aliquota = tipo.aliquotaIcms;
      p.substituicao = tipo.substituicao;
      p.aliquotaIpi = tipo.aliquotaIpi;
      // The integer division is in cents: 2890 * 85 / 100 = 2456, so a 28.90 kind can be priced
      // 24.56; the factor ranges from 85% to 120%.
      p.preco = Centavos(tipo.precoCentavos * aleatorio_.Entre(85, 120) / 100);
      // Cost is 55% to 75% of the price, truncated to whole cents by the / 100 * 100.
      p.custo = p.preco * aleatorio_.Entre(55, 75) / 100 / 100 * 100;
      p.porPeso = std::string_view(tipo.unidade) == "KG";
      const std::size_t indiceUnidade = static_cast<std::size_t>(
          std::find_if(unidades.begin(), unidades.end(),
                       [&](const char* u) { return std::string_view(u) == tipo.unidade; }) -
          unidades.begin());
      const std::size_t indiceIcms = static_cast<std::size_t>(
          std::find(aliquotas.begin(), aliquotas.end(), tipo.aliquotaIcms) - aliquotas.begin());
      prd.DefinirInteiro(0, p.id);
      prd.DefinirTexto(1, Cortar(p.nome, 60));
      prd.DefinirTexto(2, tipo.ncm);
      // A barcode of 789 followed by ten digits derived from the product id.
      prd.DefinirTexto(3, "789" + Digitos(static_cast<std::uint64_t>(p.id) * 7919u, 10));
      // Two registration slips of a real catalogue: a product without its ICMS row and one
      // without its unit.
      if (i == 17) {
        prd.DefinirNulo(4);
      } else {
        prd.DefinirInteiro(4, static_cast<std::int64_t>(indiceIcms + 1));
      }
      if (i == 23) {
        prd.DefinirNulo(5);
      } else {
        prd.DefinirInteiro(5, static_cast<std::int64_t>(indiceUnidade + 1));
      }
      // One product in forty is no longer sold.
      const bool ativo = i % 40 != 39;
      prd.DefinirInteiro(6, ativo ? 1 : 2);
      prd.DefinirDecimal(7, Dec(p.preco));
      prd.DefinirDecimal(8, Dec(p.custo));
      // Previous stock of 0 to 300 whole units.
      prd.DefinirDecimal(9, Dec(aleatorio_.Entre(0, 300) * kUm));
      prd.DefinirDataHora(10, DataHora::DeDataHora(2020, 6, 1, 50000));
      prd.Executar();
      // Inactive products (situation 2) are written but kept out of produtos_, so no document
      // sells or buys them; e.g. products 40 and 80 (i = 39 and 79).
      if (ativo) produtos_.push_back(p);
    }
    resumo_.produtos = quantidade;
  }

  // ------------------------------------------------------------------ movement

  void PrepararMovimento(fb::Transacao& t) {
    // The movement statements are created against each month's transaction and released at the end
    // of Mes, before that transaction is committed.
    nfe_.emplace(t,
                 "INSERT INTO EMP_ENTRADA (NFE_ID, NFE_FKEMITENTE_ID, NFE_DTEMISSAO, "
                 "NFE_DTMOVIMENTO, NFE_MODELONF, NFE_SERIENF, NFE_NF, NFE_CHAVE, "
                 "NFE_EMISSOR_DOCUMENTO, NFE_VLRNF, NFE_ISENTAS_NAO_TRIBUTADAS, NFE_IPIVLR, "
                 "NFE_IPIOUTROSFRETEPERC, NFE_ICMSSUBBASENF, NFE_ICMSSUBVLRNF, "
                 "NFE_VLROUTRASDESP, NFE_DTCAD) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    nfei_.emplace(t,
                  "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, "
                  "NFEI_PRD_NUMERO_ORDEM, NFEI_LKPRD_NOME, NFEI_LKNAT_CODIGO, NFEI_PRD_CST, "
                  "NFEI_PRDQTDEMOV, NFEI_PRDVLRUNITARIO, NFEI_VLRITEMNF, "
                  "NFEI_PRD_VLR_DESCONTO, NFEI_VLROUTRASDESPNF, NFEI_ICMSBASE, NFEI_ICMSAL00, "
                  "NFEI_ICMSVLR00, NFEI_ICMSREDUCAO, NFEI_ICMSSUBBASENF, NFEI_IPIALIQUOTA, "
                  "NFEI_IPIVALOR, NFEI_VLRCUSTOCONTABIL, NFEI_VLRCUSTODECOMPRA, "
                  "NFEI_VLRCUSTOMEDIO, NFEI_DTCAD) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Shared by the invoice table and its discard copy: after these twelve columns the invoice
    // statement adds six more and DTCAD (19 parameters), the discard statement DTCAD alone (13).
    const char* colunasNfs =
        " (NFS_ID, NFS_FKCLIENTE_ID, NFS_PED_NUMERO, NFS_PED_DTEMISSAO, NFS_NF_DTEMISSAO, "
        "NFS_NF_MODELO, NFS_NF_SERIE, NFS_NF_NUMERO, NFS_NF_TIPO, NFS_NF_STATUS, "
        "NFS_LKNAT_CODIGO, NFS_VLR_TOTAL_NF, ";
    nfs_.emplace(t, std::string("INSERT INTO EMP_NFS") + colunasNfs +
                        "NFS_VLR_OUTRASDESP_NF, NFS_ICMS_BASE_02, NFS_ICMS_SUB_BASE, "
                        "NFS_ICMS_SUB_VLR, NFS_IPI_VLR, NFS_IPI_OUTROS_FRETE_PERC, NFS_DTCAD) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    nfsi_.emplace(t,
                  "INSERT INTO EMP_NFSI (NFSI_ID, NFSI_NFS_ID, NFSI_FKPRD_ID, "
                  "NFSI_PRD_NUMERO_ORDEM, NFSI_LKPRD_NOME, NFSI_LKCFOP_NOME, NFSI_PRD_CST, "
                  "NFSI_PRD_QTD_MOV, NFSI_PRD_VLR_UNITARIO, NFSI_PRD_VLR_TOTAL, "
                  "NFSI_PRD_VLR_DESCONTO, NFSI_VLR_OUTRAS_DESP_NF, NFSI_ICMS_BASE_CALCULO, "
                  "NFSI_ICMS_PER_ALQ, NFSI_ICMS_VLR_ALQ, NFSI_ICMS_PRC_REDUCAO, "
                  "NFSI_ICMS_SUB_BASE_CALCULO, NFSI_IPI_PER_ALQ) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    lixo_.emplace(t, std::string("INSERT INTO EMP_NFSLX") + colunasNfs +
                         "NFS_DTCAD) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    lixoi_.emplace(t,
                   "INSERT INTO EMP_NFSLXI (NFSI_ID, NFSI_NFS_ID, NFSI_FKPRD_ID, "
                   "NFSI_LKCFOP_NOME, NFSI_PRD_QTD_MOV, NFSI_PRD_VLR_TOTAL) "
                   "VALUES (?,?,?,?,?,?)");
    retorno_.emplace(t,
                     "INSERT INTO EMP_NFS_RETORNO (NFSR_ID, NFSR_FKNFS_ID, NFSR_PED_NUMERO, "
                     "NFSR_DATA_AUTORIZACAO, NFSR_NF_MODELO, NFSR_NF_SERIE, NFSR_NF_NUMERO, "
                     "NFSR_CHAVE, NFSR_PROTOCOLO, NFSR_RECIBO_CODSTATUS, "
                     "NFSR_CANCELA_CODSTATUS) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    pdv_.emplace(t,
                 "INSERT INTO EMP_PDV (PDV_ID, PDV_CAIXA, PDV_DTEMISSAO, PDV_NF_TIPO, "
                 "PDV_VLR_TOTAL_NF, PDV_ICMS_BASE_02) VALUES (?,?,?,?,?,?)");
    pdvi_.emplace(t,
                  "INSERT INTO EMP_PDVI (PDVI_ID, PDVI_PDV_ID, PDVI_FKPRD_ID, "
                  "PDVI_PRD_QTD_MOV, PDVI_PRD_VLR_TOTAL, PDVI_VLR_OUTRAS_DESP_NF, "
                  "PDVI_ICMS_BASE_CALCULO, PDVI_ICMS_PER_ALQ, PDVI_ICMS_VLR_ALQ, "
                  "PDVI_ICMS_PRC_REDUCAO, PDVI_ICMS_SUB_BASE_CALCULO, PDVI_IPI_PER_ALQ) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    pdvr_.emplace(t,
                  "INSERT INTO EMP_PDV_RETORNO (PDVR_ID, PDVR_FKPDV_ID, "
                  "PDVR_DATA_AUTORIZACAO, PDVR_NF_MODELO, PDVR_NF_SERIE, PDVR_NF_NUMERO, "
                  "PDVR_CHAVE, PDVR_RECIBO_CODSTATUS) VALUES (?,?,?,?,?,?,?,?)");
    // These statements name no columns, so the values go in the order the tables define their
    // columns.
    ecfm_.emplace(t, "INSERT INTO EMP_ECF_MODELO VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    ecfa_.emplace(t, "INSERT INTO EMP_ECF_ANALITICO VALUES (?,?,?,?,?,?,?,?,?)");
    ecfi_.emplace(t, "INSERT INTO EMP_ECF_ITENS VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  }

  // Working days (Monday to Saturday) of a month.
  static std::vector<std::chrono::year_month_day> DiasUteis(int ano, unsigned mes) {
    using namespace std::chrono;
    std::vector<year_month_day> dias;
    const year_month_day_last ultimo{year{ano} / month{mes} / last};
    for (unsigned d = 1; d <= static_cast<unsigned>(ultimo.day()); ++d) {
      const year_month_day dia{year{ano}, month{mes}, day{d}};
      // Only Sundays are dropped; holidays are not considered.
      if (weekday{sys_days{dia}} != Sunday) dias.push_back(dia);
    }
    return dias;
  }

  DataHora Momento(const std::chrono::year_month_day& dia, int segundos) {
    // segundos is the time of day; 0 gives midnight, the value every printer row of a day shares.
    return DataHora::DeDataHora(static_cast<int>(dia.year()), static_cast<unsigned>(dia.month()),
                                static_cast<unsigned>(dia.day()), segundos);
  }

  // Uniform over the active products; the vector must not be empty.
  const Produto& UmProduto() { return produtos_[aleatorio_.Bruto() % produtos_.size()]; }

  Valor Quantidade(const Produto& p, int maximo) {
    // E.g. maximo 60: 250 to 60000 thousandths of a kilogram, times 10 into ten-thousandths, so
    // 0.25 kg to 60 kg with a zero fourth decimal.
    if (p.porPeso) return aleatorio_.Entre(250, maximo * 1000) * 10;  // kg with 3 decimals
    return aleatorio_.Entre(1, maximo) * kUm;
  }

  // An access key of 44 digits: state, year and month, issuer, model, series, number.
  std::string Chave(const std::string& modelo, const std::string& serie,
                    const std::string& numero) {
    // 2 + 4 + 14 (CNPJ) + 2 (model) + 3 (series) + 9 (number) + 1 + 8 random + 1 = 44 digits;
    // series and number must be numeric for stoul.
    return "35"
           "2401" +
           Cnpj("112223330001") + modelo + Digitos(std::stoul(serie), 3) +
           Digitos(std::stoul(numero), 9) + "1" + Digitos(aleatorio_.Bruto() % 100000000u, 8) + "0";
  }

  void Mes(fb::Transacao& t, int ano, unsigned mes) {
    // The order of the five steps fixes the order of random draws, so changing it changes every
    // later value for the same seed.
    PrepararMovimento(t);
    const auto dias = DiasUteis(ano, mes);
    Compras(dias);
    Vendas(dias);
    ConsumidorVendas(dias);
    PontoDeVenda(dias);
    ImpressorasFiscais(dias);
    nfe_.reset();
    nfei_.reset();
    nfs_.reset();
    nfsi_.reset();
    lixo_.reset();
    lixoi_.reset();
    retorno_.reset();
    pdv_.reset();
    pdvi_.reset();
    pdvr_.reset();
    ecfm_.reset();
    ecfa_.reset();
    ecfi_.reset();
  }

  // Purchases from suppliers: model 55 mostly, some old model 1 notes, an own entry note now
  // and then, and a consumer e-invoice bought at a shop (model 65).
  void Compras(const std::vector<std::chrono::year_month_day>& dias) {
    const int quantidade = 40 * Escala();
    for (int n = 0; n < quantidade; ++n) {
      const auto& dia = dias[aleatorio_.Bruto() % dias.size()];
      const Parte& fornecedor = fornecedores_[aleatorio_.Bruto() % fornecedores_.size()];
      // A supplier outside SP makes the whole purchase interstate: CFOP 2.xxx and 12% ICMS on
      // taxed items.
      const bool interestadual = fornecedor.uf != "SP";
      std::string modelo = "55";
      // One purchase in 25 (n % 25 == 7) is an old model 01 note and one in 40 (n % 40 == 13) a
      // model 65; propria marks the company's own entry notes (n % 30 == 11).
      if (n % 25 == 7) modelo = "01";
      if (n % 40 == 13) modelo = "65";
      const bool propria = n % 30 == 11;
      // 8% of purchases have 10 to 13 items, the rest 1 to 8.
      const int itens = aleatorio_.Chance(80) ? aleatorio_.Entre(10, 13) : aleatorio_.Entre(1, 8);
      std::vector<Item> lista;
      for (int i = 0; i < itens; ++i) {
        Item item;
        item.produto = &UmProduto();
        item.quantidade = Quantidade(*item.produto, 60);
        item.unitario = item.produto->custo;
        item.total = Multiplicar(item.quantidade, item.unitario);
        item.aliquota =
            interestadual ? (item.produto->aliquota == 0 ? 0 : 12) : item.produto->aliquota;
        item.base = item.aliquota > 0 ? item.total : 0;
        item.icms = Percentual(item.base, item.aliquota);
        // The substitution base is the item total plus 40%, truncated to cents: a 100.00 item has
        // base 140.00.
        item.baseSt = item.produto->substituicao ? item.total * 14 / 10 / 100 * 100 : 0;
        item.ipi = Percentual(item.total, item.produto->aliquotaIpi);
        item.cfop =
            std::string(interestadual ? "2." : "1.") + (item.produto->substituicao ? "403" : "102");
        lista.push_back(item);
      }
      Valor total = 0, isentas = 0, ipi = 0, baseSt = 0, icmsSt = 0;
      for (const Item& i : lista) {
        total += i.total + i.ipi;
        if (i.aliquota == 0) isentas += i.total;
        ipi += i.ipi;
        baseSt += i.baseSt;
        // Substitution tax is 18% of its base less the item's own ICMS, never negative: for a
        // 100.00 item taxed at 18% in-state, 25.20 - 18.00 = 7.20.
        if (i.baseSt > 0) icmsSt += std::max<Valor>(0, Percentual(i.baseSt, 18) - i.icms);
      }
      const Valor frete = aleatorio_.Chance(200) ? Centavos(aleatorio_.Entre(2000, 15000)) : 0;
      // The note total is items plus IPI plus substitution tax plus freight, drawn for 20% of
      // notes at 20.00 to 150.00.
      total += icmsSt + frete;
      const int id = ++idCompra_;
      const int segundos = aleatorio_.Entre(8 * 3600, 18 * 3600);
      const DataHora movimento = Momento(dia, segundos);
      nfe_->DefinirInteiro(0, id);
      nfe_->DefinirInteiro(1, fornecedor.id);
      // Emission is 0 to 3 days before the movement and written as a date only, so a note can be
      // issued in the month before the one it is entered in.
      nfe_->DefinirData(2, DataHora{movimento.Valor - aleatorio_.Entre(0, 3)});
      nfe_->DefinirDataHora(3, movimento);
      nfe_->DefinirTexto(4, modelo);
      nfe_->DefinirInteiro(5, modelo == "65" ? 1 : aleatorio_.Entre(1, 3));
      // A number from 1000 up, derived from supplier, position in the month and id.
      nfe_->DefinirInteiro(6, 1000 + (fornecedor.id * 37 + n * 13 + id) % 899000);
      // Forty random digits and four zeros: a 44-digit access key.
      nfe_->DefinirTexto(7, Digitos(aleatorio_.Bruto(), 10) + Digitos(aleatorio_.Bruto(), 10) +
                                Digitos(aleatorio_.Bruto(), 10) + Digitos(aleatorio_.Bruto(), 10) +
                                "0000");
      nfe_->DefinirTexto(8, propria ? "P" : "T");
      nfe_->DefinirDecimal(9, Dec(total));
      nfe_->DefinirDecimal(10, Dec(isentas));
      nfe_->DefinirDecimal(11, Dec(ipi));
      nfe_->DefinirDecimal(12, Dec(0));
      nfe_->DefinirDecimal(13, Dec(baseSt));
      nfe_->DefinirDecimal(14, Dec(icmsSt));
      nfe_->DefinirDecimal(15, Dec(frete));
      nfe_->DefinirDataHora(16, movimento);
      nfe_->Executar();
      int ordem = 0;
      for (const Item& i : lista) {
        nfei_->DefinirInteiro(0, ++idItemCompra_);
        nfei_->DefinirInteiro(1, id);
        nfei_->DefinirInteiro(2, i.produto->id);
        nfei_->DefinirInteiro(3, ++ordem);
        nfei_->DefinirTexto(4, Cortar(i.produto->nome, 40));
        nfei_->DefinirTexto(5, i.cfop);
        // CST 010 for substitution, 040 for untaxed and 000 otherwise.
        nfei_->DefinirTexto(6, i.produto->substituicao ? "010" : (i.aliquota == 0 ? "040" : "000"));
        nfei_->DefinirDecimal(7, Dec(i.quantidade));
        nfei_->DefinirDecimal(8, Dec(i.unitario));
        nfei_->DefinirDecimal(9, Dec(i.total));
        nfei_->DefinirDecimal(10, Dec(0));
        // Freight is carried on the first item only.
        nfei_->DefinirDecimal(11, Dec(frete > 0 && ordem == 1 ? frete : 0));
        nfei_->DefinirDecimal(12, Dec(i.base));
        nfei_->DefinirDecimal(13, Dec(i.aliquota * kUm));
        nfei_->DefinirDecimal(14, Dec(i.icms));
        nfei_->DefinirDecimal(15, Dec(0));
        nfei_->DefinirDecimal(16, Dec(i.baseSt));
        nfei_->DefinirDecimal(17, Dec(i.produto->aliquotaIpi * kUm));
        nfei_->DefinirDecimal(18, Dec(i.ipi));
        // Older entries were registered before the ERP kept the cost columns.
        if (aleatorio_.Chance(50)) {
          nfei_->DefinirNulo(19);
          nfei_->DefinirNulo(20);
          nfei_->DefinirNulo(21);
        } else {
          // Accounting cost per unit is the unit cost less the item's ICMS spread over its
          // quantity; the max keeps a zero quantity from dividing by zero.
          nfei_->DefinirDecimal(19,
                                Dec(i.unitario - i.icms * kUm / std::max<Valor>(i.quantidade, 1)));
          nfei_->DefinirDecimal(20, Dec(i.unitario));
          nfei_->DefinirDecimal(21, Dec((i.unitario + i.produto->custo) / 2));
        }
        // 0.001 day (86.4 s) per position keeps item timestamps distinct and in item order.
        nfei_->DefinirDataHora(22, DataHora{movimento.Valor + 0.001 * ordem});
        nfei_->Executar();
      }
      ++resumo_.compras;
      resumo_.itensCompra += static_cast<long>(lista.size());
    }
  }

  // 6% of sales have 10 to 12 items, the rest 1 to maximo; quantidadeMaxima bounds the units or
  // kilograms of each item.
  std::vector<Item> ItensVenda(bool interestadual, int maximo, int quantidadeMaxima) {
    const int itens =
        aleatorio_.Chance(60) ? aleatorio_.Entre(10, 12) : aleatorio_.Entre(1, maximo);
    std::vector<Item> lista;
    for (int i = 0; i < itens; ++i) {
      Item item;
      item.produto = &UmProduto();
      item.quantidade = Quantidade(*item.produto, quantidadeMaxima);
      item.unitario = item.produto->preco;
      item.total = Multiplicar(item.quantidade, item.unitario);
      // Substitution items carry no own ICMS (rate 0, CFOP x.405); other items pay 12% across
      // states unless their rate is 0.
      item.aliquota = item.produto->substituicao ? 0
                      : interestadual            ? (item.produto->aliquota == 0 ? 0 : 12)
                                                 : item.produto->aliquota;
      item.base = item.aliquota > 0 ? item.total : 0;
      item.icms = Percentual(item.base, item.aliquota);
      item.baseSt = 0;
      item.ipi = 0;
      item.cfop =
          std::string(interestadual ? "6." : "5.") + (item.produto->substituicao ? "405" : "102");
      lista.push_back(item);
    }
    return lista;
  }

  struct Totais {
    Valor total = 0;
    Valor isentas = 0;
  };

  // isentas here counts every rate-0 item, substitution ones included; NotaSaida works out its own
  // figure without them.
  Totais Somar(const std::vector<Item>& lista) {
    Totais t;
    for (const Item& i : lista) {
      t.total += i.total;
      if (i.aliquota == 0) t.isentas += i.total;
    }
    return t;
  }

  void NotaSaida(Comando& nota, int id, int cliente, int pedido, DataHora emissao,
                 const std::string& modelo, const std::string& serie, const std::string& numero,
                 const std::string& status, const std::string& cfop, Valor total,
                 const std::vector<Item>& lista, bool completa) {
    // Writes a sale header to `nota`, which is either the invoice or the discard statement; status
    // is the invoice's text status and cfop the header's code.
    nota.DefinirInteiro(0, id);
    nota.DefinirInteiro(1, cliente);
    nota.DefinirInteiro(2, pedido);
    nota.DefinirDataHora(3, emissao);
    nota.DefinirData(4, emissao);
    nota.DefinirTexto(5, modelo);
    nota.DefinirTexto(6, serie);
    nota.DefinirInteiro(7, std::stol(numero));
    nota.DefinirTexto(8, "P");
    nota.DefinirTexto(9, status);
    nota.DefinirTexto(10, cfop);
    nota.DefinirDecimal(11, Dec(total));
    // completa selects the 19-column invoice layout; otherwise the 13-column discard layout, whose
    // position 12 is the registration timestamp.
    if (completa) {
      Valor isentas = 0;
      for (const Item& i : lista) {
        if (i.aliquota == 0 && !i.produto->substituicao) isentas += i.total;
      }
      nota.DefinirDecimal(12, Dec(0));
      nota.DefinirDecimal(13, Dec(isentas));
      nota.DefinirDecimal(14, Dec(0));
      nota.DefinirDecimal(15, Dec(0));
      nota.DefinirDecimal(16, Dec(0));
      nota.DefinirDecimal(17, Dec(0));
      nota.DefinirDataHora(18, emissao);
    } else {
      nota.DefinirDataHora(12, emissao);
    }
    nota.Executar();
  }

  // Discarded numbers have no note and are linked only by their order number; sold ones carry
  // both.
  void Retorno(std::optional<int> nota, std::optional<int> pedido, DataHora autorizacao,
               Serie& serie, const std::string& numero, const char* status,
               const char* cancelamento) {
    retorno_->DefinirInteiro(0, ++idRetorno_);
    InteiroOuNulo(*retorno_, 1, nota);
    InteiroOuNulo(*retorno_, 2, pedido);
    retorno_->DefinirDataHora(3, autorizacao);
    retorno_->DefinirTexto(4, serie.modelo);
    retorno_->DefinirTexto(5, serie.serie);
    retorno_->DefinirTexto(6, numero);
    // The access key is built from the series and the very number given to the document.
    retorno_->DefinirTexto(7, Chave(serie.modelo, serie.serie, numero));
    retorno_->DefinirTexto(8, "1352400" + Digitos(aleatorio_.Bruto() % 100000000u, 8));
    retorno_->DefinirTexto(9, status);
    TextoOuNulo(*retorno_, 10, cancelamento != nullptr ? cancelamento : "");
    retorno_->Executar();
    ++resumo_.retornos;
  }

  void ItensSaida(int nota, const std::vector<Item>& lista) {
    int ordem = 0;
    for (const Item& i : lista) {
      nfsi_->DefinirInteiro(0, ++idItemVenda_);
      nfsi_->DefinirInteiro(1, nota);
      nfsi_->DefinirInteiro(2, i.produto->id);
      // The item order goes in as text.
      nfsi_->DefinirTexto(3, std::to_string(++ordem));
      nfsi_->DefinirTexto(4, Cortar(i.produto->nome, 40));
      nfsi_->DefinirTexto(5, i.cfop);
      // Sales of substitution items use CST 060.
      nfsi_->DefinirTexto(6, i.produto->substituicao ? "060" : (i.aliquota == 0 ? "040" : "000"));
      nfsi_->DefinirDecimal(7, Dec(i.quantidade));
      nfsi_->DefinirDecimal(8, Dec(i.unitario));
      nfsi_->DefinirDecimal(9, Dec(i.total));
      nfsi_->DefinirDecimal(10, Dec(0));
      nfsi_->DefinirDecimal(11, Dec(0));
      nfsi_->DefinirDecimal(12, Dec(i.base));
      nfsi_->DefinirDecimal(13, Dec(i.aliquota * kUm));
      nfsi_->DefinirDecimal(14, Dec(i.icms));
      nfsi_->DefinirDecimal(15, Dec(0));
      nfsi_->DefinirDecimal(16, Dec(i.baseSt));
      nfsi_->DefinirDecimal(17, Dec(0));
      nfsi_->Executar();
    }
    resumo_.itensVenda += static_cast<long>(lista.size());
  }

  // A sale discarded before authorisation: the copy in the discard tables and the return that
  // voided (status 0) or denied (110) its number, linked by the order number.
  void VendaDescartada(const Parte& cliente, DataHora emissao, Serie& serie, bool negada) {
    // Discarded sales have at most 4 items of up to 6 units each.
    const auto lista = ItensVenda(cliente.uf != "SP", 4, 6);
    const int id = ++idDescartada_;
    // The discarded sale still takes an order number and a series number, so the series has no gap
    // where it lies.
    const int pedido = ++pedido_;
    const std::string numero = serie.Numero();
    NotaSaida(*lixo_, id, cliente.id, pedido, emissao, serie.modelo, serie.serie, numero,
              negada ? "DENEGADA" : "INUTILIZADA", lista.front().cfop, Somar(lista).total, lista,
              false);
    for (const Item& i : lista) {
      lixoi_->DefinirInteiro(0, ++idItemDescartado_);
      lixoi_->DefinirInteiro(1, id);
      lixoi_->DefinirInteiro(2, i.produto->id);
      lixoi_->DefinirTexto(3, i.cfop);
      lixoi_->DefinirDecimal(4, Dec(i.quantidade));
      lixoi_->DefinirDecimal(5, Dec(i.total));
      lixoi_->Executar();
    }
    // Answered 0.01 day (14.4 minutes) after emission.
    Retorno(std::nullopt, pedido, DataHora{emissao.Valor + 0.01}, serie, numero,
            negada ? "110" : "0", nullptr);
    ++resumo_.vendasDescartadas;
  }

  void Vendas(const std::vector<std::chrono::year_month_day>& dias) {
    const int quantidade = 120 * Escala();
    for (int n = 0; n < quantidade; ++n) {
      // The last sale of the month is issued late on its last working day and authorised
      // after midnight: it belongs to the month of its authorisation.
      const bool tardia = n == quantidade - 1;
      const auto& dia = tardia ? dias.back() : dias[aleatorio_.Bruto() % dias.size()];
      const bool pessoa = aleatorio_.Chance(150);
      const auto& grupo = pessoa ? consumidores_ : clientes_;
      const Parte& cliente = grupo[aleatorio_.Bruto() % grupo.size()];
      const DataHora emissao =
          Momento(dia, tardia ? 23 * 3600 + 55 * 60 : aleatorio_.Entre(8 * 3600, 19 * 3600));
      // For the late sale, 23:55 plus 0.009 day (about 778 s) gives an authorisation at about
      // 00:08 the next day; other sales are answered 20 to 600 seconds after emission.
      const DataHora autorizacao{emissao.Valor +
                                 (tardia ? 0.009 : aleatorio_.Entre(20, 600) / 86400.0)};
      // Sales 30, 90, 150... (n % 60 == 30) are discarded; those with n % 120 == 90 are denied,
      // the others voided.
      if (n % 60 == 30) {
        VendaDescartada(cliente, emissao, nfe55_, n % 120 == 90);
        continue;
      }
      const auto lista = ItensVenda(cliente.uf != "SP", 8, 40);
      const Totais totais = Somar(lista);
      const int id = ++idVenda_;
      const std::string numero = nfe55_.Numero();
      // 3% are cancelled; of the rest 1% are denied, answered with status 110 instead of 100.
      const bool cancelada = aleatorio_.Chance(30);
      const bool negada = !cancelada && aleatorio_.Chance(10);
      // The value ++pedido_ gives here is the one Retorno reads back from pedido_ below, linking
      // note and return.
      NotaSaida(*nfs_, id, cliente.id, ++pedido_, emissao, "55", nfe55_.serie, numero,
                cancelada ? "CANCELADA"
                : negada  ? "DENEGADA"
                          : "AUTORIZADA",
                lista.front().cfop, totais.total, lista, true);
      ItensSaida(id, lista);
      Retorno(id, pedido_, autorizacao, nfe55_, numero, negada ? "110" : "100",
              cancelada ? "135" : nullptr);
      ++resumo_.vendas;
    }
  }

  // Consumer e-invoices issued by the sales module (model 65, series 2).
  void ConsumidorVendas(const std::vector<std::chrono::year_month_day>& dias) {
    const int quantidade = 20 * Escala();
    for (int n = 0; n < quantidade; ++n) {
      const auto& dia = dias[aleatorio_.Bruto() % dias.size()];
      const DataHora emissao = Momento(dia, aleatorio_.Entre(8 * 3600, 20 * 3600));
      const bool identificado = aleatorio_.Chance(300);
      // 30% name a registered person; the rest go to the final consumer entity.
      const int cliente = identificado ? consumidores_[aleatorio_.Bruto() % consumidores_.size()].id
                                       : consumidorFinal_;
      // The middle number of the month (n == 10 of 20 at scale 1) is voided instead of sold.
      if (n == quantidade / 2) {
        Parte final{cliente, "SP", true};
        VendaDescartada(final, emissao, nfce_, false);
        continue;
      }
      const auto lista = ItensVenda(false, 5, 6);
      const int id = ++idVenda_;
      const std::string numero = nfce_.Numero();
      const bool cancelada = aleatorio_.Chance(40);
      NotaSaida(*nfs_, id, cliente, ++pedido_, emissao, "65", nfce_.serie, numero,
                cancelada ? "CANCELADA" : "AUTORIZADA", "5.102", Somar(lista).total, lista, true);
      ItensSaida(id, lista);
      // Authorised 5 seconds after emission; cancelled ones keep status 100 and get cancellation
      // code 135.
      Retorno(id, pedido_, DataHora{emissao.Valor + 5.0 / 86400}, nfce_, numero, "100",
              cancelada ? "135" : nullptr);
      ++resumo_.vendas;
    }
  }

  // The two checkouts of the point of sale, each with its own NFC-e series.
  void PontoDeVenda(const std::vector<std::chrono::year_month_day>& dias) {
    // Ten coupons per checkout per working day at scale 1.
    const int porDia = 10 * Escala();
    for (const auto& dia : dias) {
      for (int caixa = 1; caixa <= 2; ++caixa) {
        Serie& serie = caixa == 1 ? pdv1_ : pdv2_;
        for (int n = 0; n < porDia; ++n) {
          // Emissions spread over twelve hours from 08:00, the checkout adding 7 or 14 seconds: at
          // scale 1, n = 3 on checkout 1 is 28800 + 12960 + 7 s, 11:36:07.
          const DataHora emissao = Momento(dia, 8 * 3600 + (n * 12 * 3600) / porDia + caixa * 7);
          const std::string numero = serie.Numero();
          // A number now and then is voided: a return without document.
          if (aleatorio_.Chance(4)) {
            // About 0.4% of numbers are voided: the number is used up and a return without coupon
            // records it.
            RetornoPdv(std::nullopt, emissao, serie, numero, "0");
            continue;
          }
          const auto lista = ItensVenda(false, 6, 4);
          const Totais totais = Somar(lista);
          const int id = ++idPdv_;
          pdv_->DefinirInteiro(0, id);
          pdv_->DefinirInteiro(1, caixa);
          pdv_->DefinirDataHora(2, emissao);
          pdv_->DefinirTexto(3, "P");
          pdv_->DefinirDecimal(4, Dec(totais.total));
          // The untaxed total includes substitution items, whose rate is 0.
          pdv_->DefinirDecimal(5, Dec(totais.isentas));
          pdv_->Executar();
          for (const Item& i : lista) {
            pdvi_->DefinirInteiro(0, ++idItemPdv_);
            pdvi_->DefinirInteiro(1, id);
            pdvi_->DefinirInteiro(2, i.produto->id);
            pdvi_->DefinirDecimal(3, Dec(i.quantidade));
            pdvi_->DefinirDecimal(4, Dec(i.total));
            pdvi_->DefinirDecimal(5, Dec(0));
            pdvi_->DefinirDecimal(6, Dec(i.base));
            pdvi_->DefinirDecimal(7, Dec(i.aliquota * kUm));
            pdvi_->DefinirDecimal(8, Dec(i.icms));
            pdvi_->DefinirDecimal(9, Dec(0));
            pdvi_->DefinirDecimal(10, Dec(0));
            pdvi_->DefinirDecimal(11, Dec(0));
            pdvi_->Executar();
          }
          RetornoPdv(id, DataHora{emissao.Valor + 2.0 / 86400}, serie, numero,
                     aleatorio_.Chance(8) ? "110" : "100");
          ++resumo_.cuponsPdv;
          resumo_.itensPdv += static_cast<long>(lista.size());
        }
      }
    }
  }

  void RetornoPdv(std::optional<int> pdv, DataHora autorizacao, Serie& serie,
                  const std::string& numero, const char* status) {
    pdvr_->DefinirInteiro(0, ++idRetornoPdv_);
    InteiroOuNulo(*pdvr_, 1, pdv);
    pdvr_->DefinirDataHora(2, autorizacao);
    pdvr_->DefinirTexto(3, serie.modelo);
    pdvr_->DefinirTexto(4, serie.serie);
    pdvr_->DefinirTexto(5, numero);
    pdvr_->DefinirTexto(6, Chave(serie.modelo, serie.serie, numero));
    pdvr_->DefinirTexto(7, status);
    pdvr_->Executar();
  }

  // Two fiscal printers: per working day a reduction, its partial totals and the coupon items.
  void ImpressorasFiscais(const std::vector<std::chrono::year_month_day>& dias) {
    struct Impressora {
      const char* serie;
      const char* ordem;
      const char* modelo;
    };
    // Each printer's COO, reduction counter and grand total live in coo_, crz_ and gt_ across days
    // and months, indexed like this array.
    const std::array<Impressora, 2> impressoras = {Impressora{"BE091210100011204567", "001", "2D"},
                                                   Impressora{"DR0610BR000000123456", "002", "2D"}};
    for (const auto& dia : dias) {
      // Every row of a printer's day, items, reduction and partial totals, gets this same midnight
      // value.
      const DataHora data = Momento(dia, 0);
      for (std::size_t e = 0; e < impressoras.size(); ++e) {
        const Impressora& imp = impressoras[e];
        // 2 to 4 coupons of 1 to 4 items each, per printer and day.
        const int cupons = aleatorio_.Entre(2, 4);
        const int cooInicial = coo_[e] + 1;
        std::array<Valor, 4> parciais{};  // 1800, 0700, F, I
        const std::array<const char*, 4> situacoes = {"1800", "0700", "F", "I"};
        Valor bruto = 0;
        for (int c = 0; c < cupons; ++c) {
          // Each coupon takes the next COO, six digits with leading zeros.
          const std::string coo = Digitos(static_cast<std::uint64_t>(++coo_[e]), 6);
          const int itens = aleatorio_.Entre(1, 4);
          for (int i = 1; i <= itens; ++i) {
            const Produto& p = UmProduto();
            const int quantidade = aleatorio_.Entre(1, 5);
            const Valor total = Multiplicar(quantidade * kUm, p.preco);
            // Substitution goes to F, rate 0 to I, 7% to 0700, and every other rate, 12% and 25%
            // included, to 1800 with 18% tax.
            const std::size_t s = p.substituicao    ? 2
                                  : p.aliquota == 0 ? 3
                                  : p.aliquota == 7 ? 1
                                                    : 0;
            const Valor base = s < 2 ? total : 0;
            const Valor icms = Percentual(base, s == 0 ? 18 : 7);
            parciais[s] += total;
            bruto += total;
            ecfi_->DefinirInteiro(0, ++idEcfItem_);
            ecfi_->DefinirData(1, data);
            ecfi_->DefinirTexto(2, "60");
            ecfi_->DefinirTexto(3, "I");
            ecfi_->DefinirData(4, data);
            ecfi_->DefinirTexto(5, imp.serie);
            ecfi_->DefinirTexto(6, imp.modelo);
            ecfi_->DefinirTexto(7, coo);
            ecfi_->DefinirInteiro(8, i);
            ecfi_->DefinirTexto(9, std::to_string(p.id));
            ecfi_->DefinirInteiro(10, quantidade);
            ecfi_->DefinirDecimal(11, Dec(p.preco));
            ecfi_->DefinirDecimal(12, Dec(base));
            ecfi_->DefinirTexto(13, situacoes[s]);
            ecfi_->DefinirDecimal(14, Dec(icms));
            ecfi_->DefinirNulo(15);
            ecfi_->Executar();
            ++resumo_.itensEcf;
          }
        }
        // The grand total adds the day's gross sales to every earlier one of this printer.
        gt_[e] += bruto;
        ecfm_->DefinirInteiro(0, ++idEcfReducao_);
        ecfm_->DefinirData(1, data);
        ecfm_->DefinirTexto(2, "60");
        ecfm_->DefinirTexto(3, "M");
        ecfm_->DefinirData(4, data);
        ecfm_->DefinirTexto(5, imp.serie);
        ecfm_->DefinirTexto(6, imp.ordem);
        ecfm_->DefinirTexto(7, imp.modelo);
        // The COO range: the day's first coupon and, in position 9, one more than the last, the
        // number the reduction then consumes.
        ecfm_->DefinirInteiro(8, cooInicial);
        ecfm_->DefinirInteiro(9, coo_[e] + 1);  // the reduction's own counter
        ++coo_[e];
        // One reduction per printer per working day.
        ecfm_->DefinirInteiro(10, ++crz_[e]);
        ecfm_->DefinirInteiro(11, 1);
        ecfm_->DefinirDecimal(12, Dec(bruto));
        ecfm_->DefinirDecimal(13, Dec(gt_[e]));
        ecfm_->DefinirNulo(14);
        ecfm_->Executar();
        ++resumo_.reducoesEcf;
        for (std::size_t s = 0; s < parciais.size(); ++s) {
          // Only situations with sales that day get a partial total row.
          if (parciais[s] == 0) continue;
          ecfa_->DefinirInteiro(0, ++idEcfAnalitico_);
          ecfa_->DefinirData(1, data);
          ecfa_->DefinirTexto(2, "60");
          ecfa_->DefinirTexto(3, "A");
          ecfa_->DefinirData(4, data);
          ecfa_->DefinirTexto(5, imp.serie);
          ecfa_->DefinirTexto(6, situacoes[s]);
          ecfa_->DefinirDecimal(7, Dec(parciais[s]));
          ecfa_->DefinirNulo(8);
          ecfa_->Executar();
        }
      }
    }
  }

  // GNRE forms of the tax paid by substitution to other states; one without bank code, as the
  // ERP lets it be saved, and the last one paid for the month before its own.
  void Gnre(fb::Transacao& t) {
    Comando gnre(t, "INSERT INTO EMP_GNRE VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const std::array<const char*, 4> favorecidas = {"RJ", "PR", "SC", "RS"};
    // Three forms per month plus one, the month advancing every three forms: with mesInicial 11,
    // forms 0 to 2 fall in month 11, 3 to 5 in month 12, and form 6 in month (10 + 2) % 12 + 1 = 1
    // of the year (10 + 2) / 12 = 1 later. The extra last form lands in the month after the
    // generated range.
    const int quantidade = 3 * opcoes_.meses + 1;
    int ano = opcoes_.anoInicial;
    unsigned mes = static_cast<unsigned>(opcoes_.mesInicial);
    for (int n = 0; n < quantidade; ++n) {
      const unsigned m = (mes - 1 + static_cast<unsigned>(n / 3)) % 12 + 1;
      const int a = ano + static_cast<int>((mes - 1 + static_cast<unsigned>(n / 3)) / 12);
      // Favoured states cycle RJ, PR, SC, RS, each registration built by that state's rule.
      const char* uf = favorecidas[static_cast<std::size_t>(n) % favorecidas.size()];
      gnre.DefinirInteiro(0, n + 1);
      gnre.DefinirData(1, DataHora::DeData(a, m, 10));
      gnre.DefinirTexto(2, "55");
      gnre.DefinirTexto(3, Cnpj("112223330001"));
      gnre.DefinirTexto(4, InscricaoEstadual(uf, 5100000u + static_cast<unsigned>(n)));
      gnre.DefinirData(5, DataHora::DeData(a, m, 9));
      gnre.DefinirTexto(6, "SP");
      gnre.DefinirTexto(7, uf);
      if (n == 1) {
        gnre.DefinirNulo(8);
      } else {
        gnre.DefinirInteiro(8, n % 2 == 0 ? 1 : 237);
      }
      gnre.DefinirInteiro(9, 3001 + n);
      gnre.DefinirInteiro(10, 870000 + n);
      gnre.DefinirDecimal(11, Dec(Centavos(aleatorio_.Entre(5000, 250000))));
      gnre.DefinirData(12, DataHora::DeData(a, m, 9));
      // The last form declares the month before its own, December of the previous year when its
      // own month is January.
      if (n == quantidade - 1) {
        gnre.DefinirData(13, DataHora::DeData(m == 1 ? a - 1 : a, m == 1 ? 12 : m - 1, 1));
      } else {
        gnre.DefinirData(13, DataHora::DeData(a, m, 1));
      }
      gnre.DefinirTexto(14, "Protocolo ICMS 41/08");
      gnre.Executar();
      ++resumo_.gnre;
    }
  }

  fb::Conexao& conexao_;
  OpcoesGerador opcoes_;
  const Progresso& progresso_;
  Aleatorio aleatorio_;
  ResumoGeracao resumo_;

  // Registration statements, created in Cadastros and used by every NovaParte.
  std::optional<Comando> ent_, doc_, end_;
  // Movement statements, re-created each month by PrepararMovimento and released at the end of
  // Mes.
  std::optional<Comando> nfe_, nfei_, nfs_, nfsi_, lixo_, lixoi_, retorno_, pdv_, pdvi_, pdvr_,
      ecfm_, ecfa_, ecfi_;

  // Parties by kind, filled by NovaParte; movement draws from them, and at any scale each is
  // non-empty.
  std::vector<Parte> fornecedores_, clientes_, consumidores_;
  // Active products only; Item.produto points into this vector, which nothing changes after
  // Produtos.
  std::vector<Produto> produtos_;
  int consumidorFinal_ = 0;
  int proximaEntidade_ = 1;
  int proximoEndereco_ = 1;
  // Id counters start at 0 and are pre-incremented, so ids start at 1; order numbers start after
  // 50000.
  int idCompra_ = 0, idItemCompra_ = 0, idVenda_ = 0, idItemVenda_ = 0, idRetorno_ = 0;
  int idDescartada_ = 0, idItemDescartado_ = 0, pedido_ = 50000;
  int idPdv_ = 0, idItemPdv_ = 0, idRetornoPdv_ = 0;
  int idEcfItem_ = 0, idEcfReducao_ = 0, idEcfAnalitico_ = 0;
  // Per-printer running COO, reduction counter and grand total, carried from one day to the next.
  std::array<int, 2> coo_ = {4100, 8800};
  std::array<int, 2> crz_ = {310, 95};
  std::array<Valor, 2> gt_ = {Centavos(185432100), Centavos(40213377)};
  // Model, series and next number of each numbering: the company's model 55, the sales module's
  // model 65 and one model 65 series per checkout.
  Serie nfe55_{"55", "1", 10001};
  Serie nfce_{"65", "2", 30001};
  Serie pdv1_{"65", "101", 100001};
  Serie pdv2_{"65", "102", 200001};
};

}  // namespace

// Runs the ERP schema script on the connected database.
void CriarEsquema(fb::Conexao& conexao) {
  fb::ExecutarScript(conexao, EsquemaErp());
}

// Index names are read in a read-only transaction, whose command and cursor close before it
// commits; SET STATISTICS then runs for each user index (system flag 0) in a second, writing
// transaction.
void AtualizarEstatisticas(fb::Conexao& conexao) {
  std::vector<std::string> indices;
  {
    fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
    {
      Comando c(t,
                "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
      fb::Cursor cursor = c.Abrir();
      while (cursor.Proxima())
        indices.push_back(cursor.Texto(0));
    }
    t.Confirmar();
  }
  fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
  for (const std::string& indice : indices)
    t.Executar("SET STATISTICS INDEX " + indice);
  t.Confirmar();
}

// Statistics are refreshed after all data is in, and only when the options ask for it.
ResumoGeracao GerarEmpresa(fb::Conexao& conexao, const OpcoesGerador& opcoes,
                           const Progresso& progresso) {
  Gerador gerador(conexao, opcoes, progresso);
  ResumoGeracao resumo = gerador.Executar();
  if (!opcoes.estatisticas) return resumo;
  if (progresso) progresso("Atualizando as estatísticas dos índices");
  AtualizarEstatisticas(conexao);
  return resumo;
}

ResumoGeracao CriarBancoErp(const fb::ParametrosConexao& parametros, std::string_view charset,
                            const OpcoesGerador& opcoes, const Progresso& progresso) {
  // Creates a new database; any failure after this point drops it.
  fb::Conexao conexao = fb::Conexao::Criar(parametros, charset);
  try {
    if (progresso) progresso("Criando as tabelas");
    CriarEsquema(conexao);
    return GerarEmpresa(conexao, opcoes, progresso);
  } catch (...) {
    // A database left half made would pass for a company with part of its months: it goes,
    // and the error that stopped it is the one reported.
    try {
      conexao.Apagar();
    } catch (const std::exception&) {
      // When dropping fails too and UsaServidor is false for the path, the file is removed with
      // its error ignored; otherwise the database is left.
      if (!fb::UsaServidor(parametros.banco)) {
        std::error_code ignorado;
        std::filesystem::remove(parametros.banco, ignorado);
      }
    }
    throw;
  }
}

}  // namespace sintegra::erp
