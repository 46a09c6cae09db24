/*
 * Holds the constant tables the demo generator draws registrations and products from, each handed
 * out as a read-only span over a static array. The generator indexes some of them by position, so
 * the order of rows shapes the data it writes: cities are looked up as id minus one, and product
 * kinds and brands are cycled by product number.
 */
#include "erp/catalog.h"

namespace sintegra::erp::catalogo {
namespace {

// States with id, abbreviation, name and IBGE code. The generator inserts every row and finds a
// city's state id by matching the abbreviation, so the first row with a given abbreviation is the
// one used.
constexpr Estado kEstados[] = {
    {1, "AC", "Acre", 12},
    {2, "AL", "Alagoas", 27},
    {3, "AP", "Amapá", 16},
    {4, "AM", "Amazonas", 13},
    {5, "BA", "Bahia", 29},
    {6, "CE", "Ceará", 23},
    {7, "DF", "Distrito Federal", 53},
    {8, "ES", "Espírito Santo", 32},
    {9, "GO", "Goiás", 52},
    {10, "MA", "Maranhão", 21},
    {11, "MT", "Mato Grosso", 51},
    {12, "MS", "Mato Grosso do Sul", 50},
    {13, "MG", "Minas Gerais", 31},
    {14, "PA", "Pará", 15},
    {15, "PB", "Paraíba", 25},
    {16, "PR", "Paraná", 41},
    {17, "PE", "Pernambuco", 26},
    {18, "PI", "Piauí", 22},
    {19, "RJ", "Rio de Janeiro", 33},
    {20, "RN", "Rio Grande do Norte", 24},
    {21, "RS", "Rio Grande do Sul", 43},
    {22, "RO", "Rondônia", 11},
    {23, "RR", "Roraima", 14},
    {24, "SC", "Santa Catarina", 42},
    {25, "SP", "São Paulo", 35},
    {26, "SE", "Sergipe", 28},
    {27, "TO", "Tocantins", 17},
};

// Cities of the states whose registrations the generator can build.
constexpr Cidade kCidades[] = {
    {1, "Campinas", "SP", 3509502, "19", "13010"},
    {2, "São Paulo", "SP", 3550308, "11", "01310"},
    {3, "Ribeirão Preto", "SP", 3543402, "16", "14010"},
    {4, "Jundiaí", "SP", 3525904, "11", "13201"},
    {5, "Piracicaba", "SP", 3538709, "19", "13400"},
    {6, "Sorocaba", "SP", 3552205, "15", "18010"},
    {7, "São José dos Campos", "SP", 3549904, "12", "12210"},
    {8, "Santos", "SP", 3548500, "13", "11010"},
    {9, "Limeira", "SP", 3526902, "19", "13480"},
    {10, "Americana", "SP", 3501608, "19", "13465"},
    {11, "Curitiba", "PR", 4106902, "41", "80010"},
    {12, "Londrina", "PR", 4113700, "43", "86010"},
    {13, "Maringá", "PR", 4115200, "44", "87013"},
    {14, "Rio de Janeiro", "RJ", 3304557, "21", "20040"},
    {15, "Niterói", "RJ", 3303302, "21", "24020"},
    {16, "Petrópolis", "RJ", 3303906, "24", "25610"},
    {17, "Florianópolis", "SC", 4205407, "48", "88010"},
    {18, "Joinville", "SC", 4209102, "47", "89201"},
    {19, "Blumenau", "SC", 4202404, "47", "89010"},
    {20, "Porto Alegre", "RS", 4314902, "51", "90010"},
    {21, "Caxias do Sul", "RS", 4305108, "54", "95010"},
    {22, "Pelotas", "RS", 4314407, "53", "96010"},
};

// Thirty kinds with name, NCM, unit, ICMS rate, substitution flag, IPI percent and shelf price in
// cents. The generator gives product i the kind i % 30, so reordering rows changes which product
// ids carry which taxes; every unit and rate here must be among those the generator registers.
constexpr TipoProduto kTipos[] = {
    {"Arroz Branco Tipo 1 5kg", "10063021", "FD", 7, false, 0, 2890},
    {"Feijão Carioca Tipo 1 1kg", "07133399", "UN", 7, false, 0, 849},
    {"Açúcar Cristal 5kg", "17019900", "FD", 7, false, 0, 2249},
    {"Café Torrado e Moído 500g", "09012100", "UN", 18, false, 0, 1790},
    {"Óleo de Soja 900ml", "15079011", "UN", 7, false, 0, 699},
    {"Macarrão Espaguete 500g", "19021900", "UN", 18, false, 0, 459},
    {"Farinha de Trigo 1kg", "11010010", "UN", 7, false, 0, 529},
    {"Leite UHT Integral 1L", "04012010", "CX", 7, false, 0, 549},
    {"Queijo Muçarela Fatiado kg", "04069010", "KG", 12, false, 0, 4990},
    {"Biscoito Recheado 140g", "19053100", "UN", 18, false, 0, 279},
    {"Maionese Tradicional 500g", "21039021", "UN", 18, false, 0, 899},
    {"Extrato de Tomate 340g", "20029090", "UN", 18, false, 0, 429},
    {"Água Mineral sem Gás 1,5L", "22011000", "UN", 18, true, 0, 329},
    {"Refrigerante Guaraná 2L", "22021000", "UN", 18, true, 0, 849},
    {"Cerveja Pilsen Lata 350ml", "22030000", "UN", 25, true, 0, 389},
    {"Sabão em Pó 1kg", "34022000", "UN", 18, false, 5, 1390},
    {"Detergente Líquido 500ml", "34022000", "UN", 18, false, 5, 259},
    {"Sabonete em Barra 85g", "34011190", "UN", 18, true, 5, 229},
    {"Xampu Anticaspa 350ml", "33051000", "UN", 18, true, 5, 1890},
    {"Papel Higiênico Folha Dupla 12un", "48181000", "PC", 18, false, 0, 2190},
    {"Frango Congelado kg", "02071400", "KG", 7, false, 0, 1290},
    {"Linguiça Toscana kg", "16010000", "KG", 12, false, 0, 2390},
    {"Maçã Gala kg", "08081000", "KG", 0, false, 0, 999},
    {"Banana Nanica kg", "08039000", "KG", 0, false, 0, 599},
    {"Pão de Forma Integral 500g", "19059090", "UN", 7, false, 0, 899},
    {"Achocolatado em Pó 400g", "18069000", "UN", 18, false, 0, 799},
    {"Vinagre de Álcool 750ml", "22090000", "UN", 18, false, 0, 349},
    {"Sal Refinado Iodado 1kg", "25010020", "UN", 7, false, 0, 249},
    {"Esponja Multiúso 4un", "39249000", "PC", 18, false, 5, 499},
    {"Ração para Cães Adultos 15kg", "23091000", "FD", 12, false, 0, 11990},
};

// Ten brands; product i takes brand (i / 30) % 10, so product 0 is the first kind with the first
// brand and product 30 the first kind with the second brand.
constexpr const char* kMarcas[] = {"Sabor da Roça",  "Recanto",      "Ipê Dourado", "Vila Nova",
                                   "Estrela do Sul", "Boa Colheita", "Serra Azul",  "Três Irmãos",
                                   "Grão Nobre",     "Paraíso"};

// Joined with a line of business from kRamos and "Ltda" to name a company, e.g. "Comercial Aurora
// Ltda".
constexpr const char* kNomesEmpresa[] = {
    "Distribuidora", "Atacadão", "Comercial",      "Mercearia", "Empório",
    "Supermercado",  "Armazém",  "Casa de Carnes", "Padaria",   "Indústria de Alimentos",
    "Laticínios",    "Moinho"};

// Some combinations, such as "Indústria de Alimentos Nossa Senhora Aparecida Ltda" at 51
// characters, exceed the 40 characters the generator keeps of a name and come out cut.
constexpr const char* kRamos[] = {"São Jorge",
                                  "Aurora",
                                  "Bandeirantes",
                                  "Ipiranga",
                                  "Santa Luzia",
                                  "Boa Esperança",
                                  "Nossa Senhora Aparecida",
                                  "Dois Irmãos",
                                  "Primavera",
                                  "União",
                                  "Central",
                                  "Paulista",
                                  "Vale do Itajaí",
                                  "Serra Gaúcha",
                                  "Litoral",
                                  "Planalto"};

// A person's name is one first name and two surnames drawn independently, so the two surnames may
// repeat.
constexpr const char* kPrenomes[] = {
    "Ana",     "João",      "Maria",   "José",      "Antônio", "Francisca", "Luís",  "Márcia",
    "Cláudio", "Sebastião", "Letícia", "Conceição", "Júlio",   "Patrícia",  "Fábio", "Lúcia"};

// Several surnames carry accented letters, two bytes each in UTF-8 but one character when the
// generator cuts names.
constexpr const char* kSobrenomes[] = {"Silva",   "Souza",     "Araújo",  "Gonçalves", "Conceição",
                                       "Pereira", "Magalhães", "Brandão", "Simões",    "Assunção",
                                       "Lima",    "Guimarães", "Falcão",  "Teixeira"};

// Street only; the house number is drawn separately, and delivery addresses use "S/N".
constexpr const char* kLogradouros[] = {
    "Rua Barão de Jaguara",    "Avenida Brasil",   "Rua Conceição",
    "Avenida João Jorge",      "Rua São Bento",    "Rua Treze de Maio",
    "Avenida Senador Saraiva", "Rua José Paulino", "Rodovia Anhanguera km 98",
    "Rua das Acácias"};

constexpr const char* kBairros[] = {
    "Centro",          "Jardim Guanabara",    "Cambuí",       "Vila Itapura", "Taquaral",
    "Jardim Chapadão", "Distrito Industrial", "São Bernardo", "Botafogo",     "Água Verde"};

}  // namespace

// The spans view static arrays and stay valid for the whole run.
std::span<const Estado> Estados() {
  return kEstados;
}
// The generator reads a city as element id - 1, so ids must stay equal to position plus one;
// cities 1 to 10 are in SP and 11 to 22 outside it, which is how parties are placed in or out of
// the company's state. Each of these states has a registration rule in InscricaoEstadual.
std::span<const Cidade> Cidades() {
  return kCidades;
}
std::span<const TipoProduto> TiposProduto() {
  return kTipos;
}
std::span<const char* const> Marcas() {
  return kMarcas;
}
std::span<const char* const> NomesEmpresa() {
  return kNomesEmpresa;
}
std::span<const char* const> RamosEmpresa() {
  return kRamos;
}
std::span<const char* const> Prenomes() {
  return kPrenomes;
}
std::span<const char* const> Sobrenomes() {
  return kSobrenomes;
}
std::span<const char* const> Logradouros() {
  return kLogradouros;
}
std::span<const char* const> Bairros() {
  return kBairros;
}

}  // namespace sintegra::erp::catalogo
