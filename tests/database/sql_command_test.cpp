// norva-host init-db and sql, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "test_paths.h"

namespace {

// Result of one host run: exit status, or -1 when the process did not exit normally (for example,
// killed by a signal), plus its full stdout and stderr.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Wraps an argument in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen), so it's becomes 'it'\''s' and no argument is split or expanded.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Returns the file's bytes unchanged; a file that cannot be opened gives an empty string, because
// the stream simply yields nothing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SqlCommand : public ::testing::Test {
 protected:
  // Each test starts from a freshly initialised sample database in its own scratch directory; if
  // init-db fails, the ASSERT stops the test before its body runs.
  void SetUp() override {
    host_ = test_paths::Build("bin/norva-host");
    db_ = dir_.File("demo.db");
    ASSERT_EQ(Host({"init-db", db_, "--sample"}).status, 0);
  }

  // Runs the host through the shell with stdout and stderr redirected to files and stdin taken
  // from a file. out.txt and err.txt are overwritten on every call, so a run's text must be read
  // before the next call.
  Outcome Host(const std::vector<std::string>& args, const std::string& input = "/dev/null") {
    std::string command = Quote(host_);
    for (const std::string& arg : args) command += " " + Quote(arg);
    const std::string out = dir_.File("out.txt"), err = dir_.File("err.txt");
    command += " >" + Quote(out) + " 2>" + Quote(err) + " <" + Quote(input);
    Outcome run;
    const int raw = std::system(command.c_str());
    // WEXITSTATUS has meaning only after a normal exit, so any other termination is recorded as
    // -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
  }

  // Builds `sql --db <db>`, then one `--param` pair for each parameter, then the statement as the
  // last argument.
  Outcome Sql(const std::string& statement, const std::vector<std::string>& params = {}) {
    std::vector<std::string> args = {"sql", "--db", db_};
    for (const std::string& param : params) {
      args.push_back("--param");
      args.push_back(param);
    }
    args.push_back(statement);
    return Host(args);
  }

  database_test::ScratchDir dir_;
  std::string host_;
  std::string db_;
};

TEST_F(SqlCommand, QueryPrintsHeaderAndTabSeparatedRows) {
  // \N is printed for NULL, and a quoted column alias such as "Oitavo" becomes the header text
  // unchanged.
  Outcome run = Sql(
      "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, SIF / 8 \"Oitavo\" FROM NORVA_FIS.EMPRESA "
      "ORDER BY CODIGO_EMPRESA");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "CODIGO_EMPRESA\tRAZAO_SOCIAL\tLOGOTIPO\tOitavo\n"
            "1\tFrigorífico Sanitário Ltda\t\\N\t420\n"
            "2\tFrigorífico Sanitário Ltda - Filial Araçá\t\\N\t551.25\n"
            "3\tColigada Exportação São Brás Ltda\t\\N\t\\N\n");
  EXPECT_EQ(run.err, "");

  run =
      Sql("SELECT DATA_SAIDA, NUMERO_LACRE FROM NORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1");
  EXPECT_EQ(run.out, "DATA_SAIDA\tNUMERO_LACRE\n2024-03-05 14:30:00\t0045871\n");

  run = Sql("SELECT NUMERO FROM NORVA.CLAUSULA_IN");
  EXPECT_EQ(run.out, "NUMERO\n") << "a query without rows prints its header";
}

TEST_F(SqlCommand, ParametersBindTextAndTypedValues) {
  // Parameter text is NAME=value for text, or NAME:type=value with type int, float or date.
  Outcome run =
      Sql("SELECT NOTA_SAIDA FROM NORVA_MAT.NOTA_SAIDA WHERE SITUACAO = :SIT "
          "AND SEQUENCIAL_PEDIDO = :PED AND DATA_EMISSAO > :DESDE",
          {"SIT=I", "PED:int=1001", "DESDE:date=2024-03-05 10:00"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "NOTA_SAIDA\n120\n");

  run = Sql("SELECT :X * 2 DOBRO FROM DUAL", {"X:float=1.25"});
  EXPECT_EQ(run.out, "DOBRO\n2.5\n");
}

TEST_F(SqlCommand, StatementsChangeTheFileAndPrintNothing) {
  Outcome run = Sql("UPDATE NORVA_FIS.EMPRESA SET NOME_FANTASIA = :N WHERE CODIGO_EMPRESA = 1",
                    {"N=Sanitário Matriz"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  run = Sql("SELECT NOME_FANTASIA FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
  EXPECT_EQ(run.out, "NOME_FANTASIA\nSanitário Matriz\n");
}

// DB and NONE are placeholders, replaced in each case by the sample database and by a path that
// does not exist in the scratch directory.
TEST_F(SqlCommand, FailuresGoToStderrWithStatusOne) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // start of stderr
  };
  const Case cases[] = {
      {{"sql", "--db", "DB", "SELECT * FROM NORVA.NAO_EXISTE"}, "ORA-00942"},
      {{"sql", "--db", "DB", "SELECT NORVA_VEN.SQ_NENHUMA.NEXTVAL FROM DUAL"}, "ORA-02289"},
      {{"sql", "--db", "DB", "--param", "N:int=abc", "SELECT :N FROM DUAL"},
       "Invalid value for parameter N"},
      {{"sql", "--db", "NONE", "SELECT 1 FROM DUAL"}, ""},
      {{"init-db", "DB"}, "Database file"},
      {{"init-db", ""}, "Database file name is empty"},
      {{"init-db", "NONE/sub/x.db"}, "Cannot create database file "},
      {{"sql", "--db", "DB", "--file", "NONE"}, "Cannot read statement file "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg == "DB") arg = db_;
      if (arg == "NONE") arg = dir_.File("nenhum.db");
    }
    Outcome run = Host(args);
    EXPECT_EQ(run.status, 1) << args.back();
    // An init-db failure on any path other than the sample database must name that path somewhere
    // in stderr.
    if (args[0] == "init-db" && args[1] != db_) {
      EXPECT_NE(run.err.find(args[1]), std::string::npos) << "names the path: " << run.err;
    }
    EXPECT_EQ(run.out, "") << args.back();
    // rfind at position 0 checks that stderr starts with the message; an empty message always
    // matches, so that case relies on the nonempty check that follows.
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(SqlCommand, StatementFromAFileOrStandardInput) {
  // A statement past what an argument may hold: an IN list of some 200 KiB.
  std::string statement = "SELECT COUNT(*) N FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA IN (1";
  while (statement.size() < 200 * 1024) statement += ", 1";
  // The temporary ofstream is flushed and closed at the end of this statement, before the host
  // reads the file.
  std::ofstream(dir_.File("statement.sql")) << statement << ")";
  Outcome run = Host({"sql", "--db", db_, "--file", dir_.File("statement.sql")});
  EXPECT_EQ(run.status, 0) << run.err.substr(0, 200);
  EXPECT_EQ(run.out, "N\n1\n");
  std::ofstream(dir_.File("short.sql")) << "SELECT :X * 2 DOBRO FROM DUAL";
  // Both `--file -` and a bare `-` read the statement from standard input, which here comes from
  // short.sql.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--file", "-"}, std::vector<std::string>{"-"}}) {
    std::vector<std::string> full = {"sql", "--db", db_, "--param", "X:int=21"};
    full.insert(full.end(), args.begin(), args.end());
    run = Host(full, dir_.File("short.sql"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "DOBRO\n42\n");
  }
}

// Exit status 2 is expected for three cases: two parameters whose names differ only in letter
// case, no statement at all, and both --file and a statement.
TEST_F(SqlCommand, UsageErrorsExitTwo) {
  const std::vector<std::string> cases[] = {
      {"sql", "--db", "DB", "--param", "X=1", "--param", "x:int=2", "SELECT :X FROM DUAL"},
      {"sql", "--db", "DB"},
      {"sql", "--db", "DB", "--file", "F", "SELECT 1 FROM DUAL"},
  };
  for (std::vector<std::string> args : cases) {
    for (std::string& arg : args) {
      if (arg == "DB") arg = db_;
      if (arg == "F") arg = dir_.File("statement.sql");
    }
    Outcome run = Host(args);
    EXPECT_EQ(run.status, 2) << args.back() << ": " << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
}

}  // namespace
