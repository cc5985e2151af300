/*
 * Turns a server error text into the message shown to a user, working line by line. ORA-06512
 * lines are dropped, application errors 20000–20999 keep their own text, known codes become a
 * Portuguese message, and any other line stays as it is; trailing blank lines are removed.
 */
#include <string>
#include <vector>

#include "database/packages.h"
#include "rtl/text.h"

namespace database {

namespace {

// Portuguese messages of the server errors a user meets.
struct KnownError {
  int code;
  const char* message;
};
constexpr KnownError kKnownErrors[] = {
    {1, "Registro já cadastrado. Verifique os dados informados."},
    {942, "Tabela ou visão inexistente."},
    {1017, "Usuário ou senha inválidos."},
    {1031, "Privilégios insuficientes para a operação."},
    {1400, "Campo obrigatório não preenchido."},
    {1401, "Valor maior que o tamanho do campo."},
    {1403, "Nenhum registro encontrado."},
    {1407, "Campo obrigatório não preenchido."},
    {1722, "Número inválido."},
    {1830, "Data inválida."},
    {1843, "Data inválida: mês inexistente."},
    {1847, "Data inválida: dia inexistente no mês."},
    {1858, "Data inválida."},
    {1979, "Senha do papel inválida ou ausente."},
    {1924, "Papel não concedido ao usuário."},
    {2289, "Sequência inexistente."},
    {2291, "Registro relacionado não cadastrado."},
    {2292, "Registro não pode ser excluído: existem registros dependentes."},
    {12899, "Valor maior que o tamanho do campo."},
};

// Reads "ORA-nnnnn:" at the start of a line; the code, or -1.
int OracleCode(std::string_view line, std::string_view& rest) {
  // Exactly five digits must follow "ORA-", with a colon at index 9: "ORA-00942: x" gives 942 with
  // rest " x", while "ORA-942: x" gives -1.
  if (line.size() < 10 || line.substr(0, 4) != "ORA-") return -1;
  int code = 0;
  for (size_t i = 4; i < 9; ++i) {
    if (line[i] < '0' || line[i] > '9') return -1;
    code = code * 10 + (line[i] - '0');
  }
  if (line[9] != ':') return -1;
  rest = line.substr(10);
  return code;
}

}  // namespace

std::string MensagemErro(std::string_view message) {
  std::vector<std::string> lines;
  for (const std::string& line : rtl::SplitLines(message)) {
    std::string_view rest;
    int code = OracleCode(line, rest);
    // Lines with code 6512 are skipped entirely.
    if (code == 6512) continue;
    // For application errors only the trimmed text after the colon is kept.
    if (code >= 20000 && code <= 20999) {
      lines.push_back(rtl::Trim(rest));
      continue;
    }
    std::string text = line;
    // A line with an unknown code, or with no code (-1), keeps its original text.
    for (const KnownError& known : kKnownErrors) {
      if (known.code == code) text = known.message;
    }
    lines.push_back(std::move(text));
  }
  while (!lines.empty() && rtl::Trim(lines.back()).empty()) lines.pop_back();
  std::string result;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) result += "\n";
    result += lines[i];
  }
  return result;
}

}  // namespace database
