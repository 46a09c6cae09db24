// Any bytes become the field values of one record, chosen by the first byte; its layout must
// give either a line that the file can hold or a clear ErroSintegra.
//
// A finding is anything else: a crash, undefined behaviour, a std::logic_error (a layout
// that does not follow its table), a line of the right length whose bytes in the file are
// not of that length or hold a control character, a numeric field with something other than
// digits, or a refusal whose message is not one readable line.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "common/error.h"
#include "writer/layouts.h"
#include "writer/record_fields.h"
#include "writer/text.h"

namespace {

using namespace sintegra;

// Printing the detail between brackets and then aborting makes the input count as a crash, so the
// fuzzer keeps it and shows what went wrong.
[[noreturn]] void Achado(const char* o_que, std::string_view detalhe) {
  std::fprintf(stderr, "ACHADO: %s: [%.*s]\n", o_que, static_cast<int>(detalhe.size()),
               detalhe.data());
  std::abort();
}

// The field values, drawn from the fuzzer's bytes.
class Fonte {
 public:
  // Every field draws from the same provider in turn, so the order in which a record's fields are
  // drawn decides which bytes feed which field.
  Fonte(const std::uint8_t* dados, std::size_t tamanho) : dados_(dados, tamanho) {}

  // Once the bytes run out, each draw gives the low end of its range, or an empty string, so even
  // a short input fills every field of a record.
  std::uint8_t Byte() { return dados_.ConsumeIntegral<std::uint8_t>(); }
  // Up to 80 arbitrary bytes, so a text may be invalid UTF-8 or hold control characters that the
  // layouts must refuse or clean.
  std::string Texto() { return dados_.ConsumeRandomLengthString(80); }
  // The full signed range, so negative values and the two extremes reach the numeric fields too.
  std::int32_t Inteiro() { return dados_.ConsumeIntegral<std::int32_t>(); }
  std::int64_t Inteiro64() { return dados_.ConsumeIntegral<std::int64_t>(); }
  // Amounts of every kind: cents, large values, and any double at all (NaN, infinities,
  // subnormal numbers).
  double Valor() {
    // One byte picks the kind of amount. Case 0 draws whole cents within plus or minus ten
    // million, so 5370 gives 53.70. Case 1 draws any finite value up to 1e15 in size. The default
    // takes any 64-bit pattern as a double.
    switch (Byte() % 3) {
      case 0:
        // Dividing by 100.0 makes values that have at most two decimals, but not every such value
        // is exact in binary.
        return static_cast<double>(
                   dados_.ConsumeIntegralInRange<std::int64_t>(-1'000'000'000, 1'000'000'000)) /
               100.0;
      case 1:
        return dados_.ConsumeFloatingPointInRange<double>(-1e15, 1e15);
      default:
        return std::bit_cast<double>(dados_.ConsumeIntegral<std::uint64_t>());
    }
  }
  // In one case out of four the date is any 64-bit pattern, NaN included. Otherwise it is a whole
  // number from -800,000 to 3,100,000.
  DataHora Data() {
    if (Byte() % 4 == 0)
      return DataHora{std::bit_cast<double>(dados_.ConsumeIntegral<std::uint64_t>())};
    return DataHora{
        static_cast<double>(dados_.ConsumeIntegralInRange<std::int32_t>(-800'000, 3'100'000))};
  }

 private:
  FuzzedDataProvider dados_;
};

bool Digito(char c) {
  return c >= '0' && c <= '9';
}

// A refusal must carry a message that prints as one line. An empty message is a finding, and so is
// any character that is not valid UTF-8, below 0x20 (newline included), or from 0x7F to 0x9F.
void ConferirMensagem(const ErroSintegra& erro) {
  const std::string_view mensagem = erro.what();
  if (mensagem.empty()) Achado("recusa sem mensagem", mensagem);
  // This message holds the refused line itself, so it may contain whatever bytes the input gave,
  // and its characters are not checked.
  if (mensagem.starts_with("Registro inválido!")) return;  // the line check shows the line
  for (std::size_t i = 0; i < mensagem.size();) {
    const CaractereUtf8 c = LerCaractere(mensagem, i);
    if (c.codigo == kCaractereInvalido || c.codigo < 0x20 || (c.codigo >= 0x7F && c.codigo <= 0x9F))
      Achado("mensagem com byte ilegível", mensagem);
    i += c.bytes;
  }
}

// What the writer does with a line of this layout: the line check refuses a line of the
// wrong length; any other line goes to the file in Windows-1252.
void ConferirLinha(const LeiauteRegistro& leiaute, const std::string& linha) {
  // The writer refuses such a line before writing it, so a wrong length is not a finding here,
  // only a refusal.
  if (Comprimento(linha) != leiaute.comprimento) return;  // refused by the line check
  // A line of the right length must keep that length byte for byte in Windows-1252. A character
  // that converts to more or fewer bytes would shift every field after it.
  const std::string bytes = Utf8ParaWindows1252(linha);
  if (bytes.size() != leiaute.comprimento) Achado("linha de outro tamanho no arquivo", linha);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes below 0x20 and 0x7F are refused. 0x80 to 0xFF are left alone, since Windows-1252 uses
    // them for accented letters.
    if (b < 0x20 || b == 0x7F) Achado("caractere de controle na linha", linha);
  }
  // The type that TipoDaLinha reads from the line must be the one the layout is for, so that a
  // reader of the file takes the line for the right record.
  if (TipoDaLinha(linha) != leiaute.tipo) Achado("linha de outro tipo", linha);
  // posicao is the offset where each field starts, found by adding up the widths of the fields
  // before it in table order.
  std::size_t posicao = 0;
  for (const CampoLeiaute& campo : leiaute.campos) {
    if (campo.formato == Formato::N) {
      // An N field may hold only digits and spaces, so a minus sign, a decimal point or any NaN
      // text inside it is a finding.
      for (std::size_t i = posicao; i < posicao + campo.largura; ++i) {
        if (!Digito(bytes[i]) && bytes[i] != ' ')
          Achado("campo numérico com outro caractere", linha);
      }
    }
    posicao += campo.largura;
  }
}

// The layout comes in as a callable so that building the line happens inside the try. Only
// ErroSintegra is caught; a logic_error or any other exception leaves the fuzz entry uncaught and
// ends the run as a finding.
template <class Layout>
void Conferir(const LeiauteRegistro& leiaute, Layout layout) {
  try {
    ConferirLinha(leiaute, layout());
  } catch (const ErroSintegra& erro) {
    ConferirMensagem(erro);
  }
}

void UmRegistro(Fonte& f) {
  // The first byte picks the record: remainders 0 to 33 build one record type each, and 34 to 37,
  // four values out of 38, go to record 90.
  switch (f.Byte() % 38) {
    case 0: {
      // The fields in the braces are drawn from left to right, since the order of a braced list is
      // fixed. Swapping two fields here changes which bytes reach each of them.
      Registro10 r{f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                   f.Data(),  f.Data(),  f.Texto(), f.Texto(), f.Texto()};
      // One record feeds three layouts: 10, 88SME and 88SMS are each built and checked from the
      // same fields.
      Conferir(kLeiaute10, [&] { return LinhaRegistro10(r); });
      Conferir(kLeiaute88SME, [&] { return LinhaRegistro88SME(r); });
      Conferir(kLeiaute88SMS, [&] { return LinhaRegistro88SMS(r); });
      break;
    }
    case 1: {
      Registro11 r{f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto()};
      Conferir(kLeiaute11, [&] { return LinhaRegistro11(r); });
      break;
    }
    case 2: {
      // Here each field is drawn by its own assignment, in the order of the statements.
      Registro50 r;
      r.CPFCNPJ = f.Texto();
      r.Inscricao = f.Texto();
      r.DataDocumento = f.Data();
      r.UF = f.Texto();
      r.Modelo = f.Texto();
      r.Serie = f.Texto();
      r.Numero = f.Texto();
      r.Cfop = f.Texto();
      r.EmissorDocumento = f.Texto();
      r.ValorContabil = f.Valor();
      r.BasedeCalculo = f.Valor();
      r.Icms = f.Valor();
      r.Isentas = f.Valor();
      r.Outras = f.Valor();
      r.Aliquota = f.Valor();
      r.Situacao = f.Texto();
      Conferir(kLeiaute50, [&] { return LinhaRegistro50(r); });
      break;
    }
    case 3: {
      Registro51 r{f.Texto(), f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Texto(),
                   f.Texto(), f.Valor(), f.Valor(), f.Valor(), f.Valor(), f.Texto()};
      Conferir(kLeiaute51, [&] { return LinhaRegistro51(r); });
      break;
    }
    case 4: {
      Registro53 r{f.Texto(), f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                   f.Texto(), f.Texto(), f.Valor(), f.Valor(), f.Valor(), f.Texto(), f.Texto()};
      Conferir(kLeiaute53, [&] { return LinhaRegistro53(r); });
      break;
    }
    case 5: {
      Registro54 r{f.Texto(),   f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                   f.Inteiro(), f.Texto(), f.Texto(), f.Valor(), f.Valor(), f.Valor(),
                   f.Valor(),   f.Valor(), f.Valor(), f.Valor()};
      Conferir(kLeiaute54, [&] { return LinhaRegistro54(r); });
      break;
    }
    case 6: {
      Registro55 r{f.Texto(),   f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Inteiro(),
                   f.Inteiro(), f.Texto(), f.Valor(), f.Data(),  f.Texto(), f.Texto()};
      Conferir(kLeiaute55, [&] { return LinhaRegistro55(r); });
      break;
    }
    case 7: {
      Registro56 r{f.Texto(),   f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                   f.Inteiro(), f.Texto(), f.Texto(), f.Texto(), f.Valor(), f.Texto()};
      Conferir(kLeiaute56, [&] { return LinhaRegistro56(r); });
      break;
    }
    case 8: {
      Registro60M r;
      r.Emissao = f.Data();
      r.NumSerie = f.Texto();
      r.NumOrdem = f.Inteiro();
      r.ModeloDoc = f.Texto();
      r.CooInicial = f.Inteiro();
      r.CooFinal = f.Inteiro();
      r.CRZ = f.Inteiro();
      r.CRO = f.Inteiro();
      r.VendaBruta = f.Valor();
      r.ValorGT = f.Valor();
      Conferir(kLeiaute60M, [&] { return LinhaRegistro60M(r); });
      break;
    }
    case 9: {
      Registro60A r{f.Data(), f.Texto(), f.Texto(), f.Valor()};
      Conferir(kLeiaute60A, [&] { return LinhaRegistro60A(r); });
      break;
    }
    case 10: {
      Registro60D r{f.Data(),  f.Texto(), f.Texto(), f.Valor(),
                    f.Valor(), f.Valor(), f.Texto(), f.Valor()};
      Conferir(kLeiaute60D, [&] { return LinhaRegistro60D(r); });
      break;
    }
    case 11: {
      Registro60I r{f.Data(),  f.Texto(), f.Texto(), f.Texto(), f.Inteiro(), f.Texto(),
                    f.Valor(), f.Valor(), f.Valor(), f.Texto(), f.Valor()};
      Conferir(kLeiaute60I, [&] { return LinhaRegistro60I(r); });
      break;
    }
    case 12: {
      Registro60R r{f.Texto(), f.Texto(), f.Valor(), f.Valor(), f.Valor(), f.Texto()};
      Conferir(kLeiaute60R, [&] { return LinhaRegistro60R(r); });
      break;
    }
    case 13: {
      Registro61 r{f.Data(),  f.Texto(), f.Texto(), f.Texto(), f.Inteiro(), f.Inteiro(),
                   f.Valor(), f.Valor(), f.Valor(), f.Valor(), f.Valor(),   f.Valor()};
      Conferir(kLeiaute61, [&] { return LinhaRegistro61(r); });
      break;
    }
    case 14: {
      Registro61R r{f.Texto(), f.Texto(), f.Valor(), f.Valor(), f.Valor(), f.Valor()};
      Conferir(kLeiaute61R, [&] { return LinhaRegistro61R(r); });
      break;
    }
    case 15: {
      Registro70 r{f.Texto(), f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Texto(),
                   f.Texto(), f.Texto(), f.Texto(), f.Valor(), f.Valor(), f.Valor(),
                   f.Valor(), f.Valor(), f.Texto(), f.Texto()};
      Conferir(kLeiaute70, [&] { return LinhaRegistro70(r); });
      break;
    }
    case 16: {
      Registro71 r{f.Texto(), f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Texto(),
                   f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Data(),  f.Texto(),
                   f.Texto(), f.Texto(), f.Texto(), f.Valor()};
      Conferir(kLeiaute71, [&] { return LinhaRegistro71(r); });
      break;
    }
    case 17: {
      Registro74 r{f.Data(),  f.Texto(), f.Valor(), f.Valor(),
                   f.Texto(), f.Texto(), f.Texto(), f.Texto()};
      Conferir(kLeiaute74, [&] { return LinhaRegistro74(r); });
      break;
    }
    case 18: {
      Registro75 r{f.Data(),  f.Data(),  f.Texto(), f.Texto(), f.Texto(),
                   f.Texto(), f.Valor(), f.Valor(), f.Valor(), f.Valor()};
      Conferir(kLeiaute75, [&] { return LinhaRegistro75(r); });
      break;
    }
    case 19: {
      Registro76 r;
      r.CPFCNPJ = f.Texto();
      r.Inscricao = f.Texto();
      r.Modelo = f.Inteiro();
      r.Serie = f.Texto();
      r.SubSerie = f.Texto();
      r.Numero = f.Inteiro();
      r.Cfop = f.Texto();
      // Only the values 0 to 2 are drawn for TipoReceita.
      r.TipoReceita = static_cast<TipoReceita>(f.Byte() % 3);
      r.DataDocumento = f.Data();
      r.Uf = f.Texto();
      r.ValorTotal = f.Valor();
      r.BasedeCalculo = f.Valor();
      r.Icms = f.Valor();
      r.Isentas = f.Valor();
      r.Outras = f.Valor();
      r.Aliquota = f.Inteiro();
      r.Situacao = f.Texto();
      Conferir(kLeiaute76, [&] { return LinhaRegistro76(r); });
      break;
    }
    case 20: {
      Registro77 r;
      r.CPFCNPJ = f.Texto();
      r.Modelo = f.Inteiro();
      r.Serie = f.Texto();
      r.SubSerie = f.Texto();
      r.Numero = f.Inteiro();
      r.Cfop = f.Texto();
      r.TipoReceita = static_cast<TipoReceita>(f.Byte() % 3);
      r.NumeroItem = f.Inteiro();
      r.Codigo = f.Texto();
      r.Quantidade = f.Valor();
      r.ValorServico = f.Valor();
      r.ValorDesconto = f.Valor();
      r.BaseDeCalculo = f.Valor();
      r.Aliquota = f.Inteiro();
      r.CNPJMF = f.Texto();
      r.NumeroTerminal = f.Inteiro();
      Conferir(kLeiaute77, [&] { return LinhaRegistro77(r); });
      break;
    }
    case 21: {
      Registro85 r{f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Data(), f.Texto(), f.Data(),
                   f.Texto(), f.Texto(), f.Data(),  f.Texto(), f.Data(), f.Texto(), f.Texto()};
      Conferir(kLeiaute85, [&] { return LinhaRegistro85(r); });
      break;
    }
    case 22: {
      Registro86 r{f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Data(),
                   f.Texto(), f.Texto(), f.Texto(), f.Valor(), f.Valor(), f.Valor(), f.Texto()};
      Conferir(kLeiaute86, [&] { return LinhaRegistro86(r); });
      break;
    }
    case 23: {
      // Only the values 0 to 4 are drawn for VersaoEan.
      Registro88Ean r{static_cast<VersaoEan>(f.Byte() % 5), f.Inteiro64(), f.Texto(), f.Texto(),
                      f.Texto()};
      Conferir(kLeiaute88Ean, [&] { return LinhaRegistro88Ean(r); });
      break;
    }
    case 24: {
      Registro88EC r{f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Inteiro()};
      Conferir(kLeiaute88EC, [&] { return LinhaRegistro88EC(r); });
      break;
    }
    case 25: {
      Registro88SF r{f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Inteiro()};
      Conferir(kLeiaute88SF, [&] { return LinhaRegistro88SF(r); });
      break;
    }
    case 26: {
      Registro88C r{f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Inteiro(), f.Texto(),
                    f.Valor(), f.Valor(), f.Valor(), f.Valor(), f.Valor(), f.Valor()};
      Conferir(kLeiaute88C, [&] { return LinhaRegistro88C(r); });
      break;
    }
    case 27: {
      Registro88D r{f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                    f.Texto(), f.Texto(), f.Data(),  f.Data(),  f.Texto(),
                    f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto()};
      Conferir(kLeiaute88D, [&] { return LinhaRegistro88D(r); });
      break;
    }
    case 28: {
      Registro88E r{f.Texto(), f.Texto(), f.Texto(), f.Texto()};
      Conferir(kLeiaute88E, [&] { return LinhaRegistro88E(r); });
      break;
    }
    case 29: {
      Registro88T r{f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                    f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Inteiro(),
                    f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto()};
      Conferir(kLeiaute88T, [&] { return LinhaRegistro88T(r); });
      break;
    }
    case 30: {
      Registro88SP02 r{f.Data(),  f.Texto(), f.Texto(), f.Texto(), f.Valor(), f.Valor(),
                       f.Valor(), f.Texto(), f.Texto(), f.Texto(), f.Texto()};
      Conferir(kLeiaute88SP02, [&] { return LinhaRegistro88SP02(r); });
      break;
    }
    case 31: {
      Registro88SP03 r{f.Texto(), f.Texto(), f.Data(),  f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                       f.Texto(), f.Texto(), f.Valor(), f.Valor(), f.Valor(), f.Valor(), f.Valor(),
                       f.Valor(), f.Texto(), f.Texto(), f.Valor(), f.Data(),  f.Texto()};
      Conferir(kLeiaute88SP03, [&] { return LinhaRegistro88SP03(r); });
      break;
    }
    case 32: {
      Registro88STES r{f.Texto(), f.Data(), f.Texto(), f.Valor(), f.Valor(), f.Valor()};
      Conferir(kLeiaute88STES, [&] { return LinhaRegistro88STES(r); });
      break;
    }
    case 33: {
      Registro88STITNF r{f.Texto(),   f.Texto(), f.Texto(), f.Texto(), f.Texto(), f.Texto(),
                         f.Inteiro(), f.Data(),  f.Texto(), f.Valor(), f.Valor(), f.Valor(),
                         f.Valor(),   f.Valor(), f.Valor(), f.Valor(), f.Valor(), f.Texto()};
      Conferir(kLeiaute88STITNF, [&] { return LinhaRegistro88STITNF(r); });
      break;
    }
    default: {
      // Record 90 for a header and up to twenty types with any counts.
      Registro10 r10;
      r10.CNPJ = f.Texto();
      r10.Inscricao = f.Texto();
      std::vector<TotalRegistro90> totais;
      // n is 0 to 19, so the totals may also be empty.
      for (int n = f.Byte() % 20; n > 0; --n)
        totais.push_back(
            {std::to_string(10 + f.Byte() % 90), f.Inteiro() & 0xFFFFFF, f.Byte() % 2 == 0});
      // These lines are checked with ConferirLinha directly, not through Conferir, so the refusal
      // is caught and checked here.
      try {
        const std::vector<std::string> linhas = LinhasRegistro90(r10, totais);
        for (std::size_t i = 0; i < linhas.size(); ++i)
          ConferirLinha(i + 1 == linhas.size() ? kLeiaute90TotalGeral : kLeiaute90, linhas[i]);
      } catch (const ErroSintegra& erro) {
        ConferirMensagem(erro);
      }
      break;
    }
  }
}

}  // namespace

// Each input builds and checks exactly one record choice, and the function always returns 0; a
// finding stops the process before that.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  Fonte fonte(dados, tamanho);
  UmRegistro(fonte);
  return 0;
}
