// The PL/SQL block runner: compiles an anonymous block into operations and
// runs them as one statement.
#include "engine/errors.h"
#include "engine/nesting.h"
#include "engine/parser.h"
#include "engine/session_impl.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace db::engine {

namespace {

// Line and column of a byte offset, for PL/SQL messages.
std::string LineColumn(std::string_view text, size_t pos) {
  int line = 1, col = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

// Appends one PlOp per statement to out, in order; NULL, COMMIT and ROLLBACK keep only their kind.
// records and loops are stacks of the enclosing FOR loops' record names and cursor units, passed
// to every translation so inner statements can read the loops' rows; text is the whole block's
// source, used only for error positions.
void SessionImpl::CompileBlock(Compiled& c, const std::vector<PlStmtP>& list,
                               std::vector<PlOp>& out, std::vector<std::string>& records,
                               std::vector<const Unit*>& loops, std::string_view text) {
  for (const auto& st : list) {
    PlOp op;
    op.kind = st->kind;
    switch (st->kind) {
      case PlStmt::Sql: {
        // Each SQL statement is parsed from its own text and translated with the enclosing loop
        // records visible.
        Statement inner = Parse(st->sql_text);
        op.unit = AddUnit(c, TranslateStatement(inner, *this, records), records, loops);
        break;
      }
      case PlStmt::ForLoop: {
        // The loop's level holds while its cursor and its body compile.
        Nesting nesting("PL/SQL statements");
        SelectP q = ParseQuery(st->query_text);
        op.unit = AddUnit(c, TranslateQuery(*q, *this, records), records, loops);
        // The record is pushed only after the cursor query is compiled, so the cursor cannot see
        // its own record, and popped after the body, so statements after the loop cannot see it
        // either.
        records.push_back(st->record);
        loops.push_back(op.unit);
        CompileBlock(c, st->body, op.body, records, loops, text);
        records.pop_back();
        loops.pop_back();
        break;
      }
      case PlStmt::Call: {
        // Each part is upper-cased and the parts are joined with dots, quoted parts included, to
        // match the catalog's upper-case keys: pkg.Run becomes PKG.RUN.
        std::string name;
        for (size_t i = 0; i < st->name.size(); ++i)
          name += (i ? "." : "") + rtl::UpperCase(st->name.parts[i]);
        op.routine = catalog->FindRoutine(name);
        op.routine_name = name;
        // Checked in this order: unknown name, a function instead of a procedure, then more
        // arguments than parameters. Fewer arguments pass here; the rest are padded when the call
        // runs.
        if (!op.routine)
          RaiseOracleError(6550, LineColumn(text, st->pos) + ":\nPLS-00201: identifier '" + name +
                                     "' must be declared");
        if (op.routine->is_function)
          RaiseOracleError(6550, LineColumn(text, st->pos) + ":\nPLS-00221: '" + st->name.last() +
                                     "' is not a procedure or is undefined");
        if (st->args.size() > op.routine->params.size())
          RaiseOracleError(6550,
                           LineColumn(text, st->pos) +
                               ":\nPLS-00306: wrong number or types of arguments in call to '" +
                               st->name.last() + "'");
        for (size_t i = 0; i < st->args.size(); ++i) {
          const Expr& e = *st->args[i];
          PlOp::Arg arg;
          const ArgMode mode = op.routine->params[i];
          // A bind is kept as a slot so that OUT and IN OUT values can be written back to it. Any
          // other expression is allowed only for IN parameters. NULL and string literals are
          // stored as values; anything else is compiled as a one-item SELECT that is evaluated at
          // call time.
          if (e.kind == EK::Bind) {
            arg.slot = Slot(c, e.text);
          } else if (mode != ArgMode::In) {
            RaiseOracleError(6550, LineColumn(text, e.pos) +
                                       ":\nPLS-00363: expression cannot be used as an "
                                       "assignment target");
          } else if (e.kind == EK::Null) {
            arg.literal = rtl::Variant::Null();
          } else if (e.kind == EK::String) {
            arg.literal = rtl::Variant(e.text);
          } else {
            Select sel;
            SelectItem item;
            item.expr = std::make_unique<Expr>();
            *item.expr = std::move(*st->args[i]);
            sel.items.push_back(std::move(item));
            arg.unit = AddUnit(c, TranslateQuery(sel, *this, records), records, loops);
          }
          op.args.push_back(std::move(arg));
        }
        break;
      }
      default:
        break;
    }
    out.push_back(std::move(op));
  }
}

// The statement is reset first so that a pooled statement can be bound again. Parameter i+1
// (SQLite counts from 1) takes either a bind slot or a column of an enclosing loop's row, selected
// by frame and column index.
void SessionImpl::BindUnit(Unit& unit, sqlite3_stmt* stmt, const std::vector<rtl::Variant>& binds,
                           const std::vector<std::vector<SqlValue>>& frames) {
  sqlite3_reset(stmt);
  for (size_t i = 0; i < unit.sources.size(); ++i) {
    const ParamSource& s = unit.sources[i];
    if (s.slot >= 0)
      BindVariant(stmt, static_cast<int>(i + 1), binds[static_cast<size_t>(s.slot)]);
    else
      BindValue(stmt, static_cast<int>(i + 1),
                frames[static_cast<size_t>(s.frame)][static_cast<size_t>(s.column)]);
  }
}

namespace {

// Holds a pooled statement for one use.
struct Lease {
  // The statement is released in the destructor, so it goes back to the pool even when RaiseSqlite
  // throws.
  SessionImpl& s;
  Unit& u;
  sqlite3_stmt* stmt;
  Lease(SessionImpl& session, Unit& unit) : s(session), u(unit), stmt(session.Acquire(unit)) {}
  ~Lease() { s.Release(u, stmt); }
};

}  // namespace

// Runs the ops in order. rows adds up the changes of the SQL statements, including those inside
// loop bodies.
void SessionImpl::RunOps(const std::vector<PlOp>& ops, std::vector<rtl::Variant>& binds,
                         std::vector<std::vector<SqlValue>>& frames, int64_t& rows) {
  for (const PlOp& op : ops) {
    switch (op.kind) {
      case PlStmt::Null:
        break;
      case PlStmt::Commit:
        Commit();
        break;
      case PlStmt::Rollback:
        Rollback();
        break;
      case PlStmt::Sql: {
        Lease lease(*this, *op.unit);
        BindUnit(*op.unit, lease.stmt, binds, frames);
        // Only a statement that may write calls BeforeWrite.
        if (!sqlite3_stmt_readonly(lease.stmt)) BeforeWrite();
        int rc;
        // Any rows returned are stepped through and discarded.
        while ((rc = sqlite3_step(lease.stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) RaiseSqlite(lease.stmt);
        rows += sqlite3_changes64(db);
        break;
      }
      case PlStmt::ForLoop: {
        // The cursor's rows are read first, as Oracle's cursor sees the data
        // as it was when the loop opened.
        std::vector<std::vector<SqlValue>> rows_read;
        {
          Lease lease(*this, *op.unit);
          BindUnit(*op.unit, lease.stmt, binds, frames);
          int rc;
          // All rows are copied out here. The lease ends at the closing brace, before the body
          // runs, so the body may use the same unit's pool again.
          const int n = sqlite3_column_count(lease.stmt);
          while ((rc = sqlite3_step(lease.stmt)) == SQLITE_ROW) {
            std::vector<SqlValue> row;
            for (int k = 0; k < n; ++k)
              row.push_back(FromSqlite(sqlite3_column_value(lease.stmt, k)));
            rows_read.push_back(std::move(row));
          }
          if (rc != SQLITE_DONE) RaiseSqlite(lease.stmt);
        }
        // Each row becomes the innermost frame while the body runs, so frame indexes follow loop
        // depth; it is popped after each pass.
        for (auto& row : rows_read) {
          frames.push_back(std::move(row));
          RunOps(op.body, binds, frames, rows);
          frames.pop_back();
        }
        break;
      }
      case PlStmt::Call: {
        Args args;
        for (const auto& a : op.args) {
          if (a.slot >= 0) {
            rtl::Variant v = binds[static_cast<size_t>(a.slot)];
            // An empty string bind reaches the routine as Null, as catalog.h states for the empty
            // text.
            if (v.IsString() && v.AsString().empty()) v = rtl::Variant::Null();
            args.push_back(v);
          } else if (a.unit) {
            Lease lease(*this, *a.unit);
            BindUnit(*a.unit, lease.stmt, binds, frames);
            // The expression unit must yield a row; only its first column is used.
            const int rc = sqlite3_step(lease.stmt);
            if (rc != SQLITE_ROW) RaiseSqlite(lease.stmt);
            args.push_back(ToVariant(FromSqlite(sqlite3_column_value(lease.stmt, 0))));
          } else {
            args.push_back(a.literal);
          }
        }
        // Missing trailing arguments become default Variants, so the body can index every declared
        // parameter. Three parameters with one argument give two padded entries.
        args.resize(op.routine->params.size());
        // Engine errors pass through unchanged; any other rtl::Exception becomes ORA-06510 with
        // its message.
        try {
          op.routine->body(*this, args);
        } catch (const rtl::EDBEngineError&) {
          throw;
        } catch (const rtl::Exception& e) {
          RaiseOracleError(6510, "PL/SQL: unhandled user-defined exception: " + e.Message());
        }
        // Only bind arguments of OUT or IN OUT parameters are written back; padded parameters are
        // never written back.
        for (size_t i = 0; i < op.args.size(); ++i)
          if (op.args[i].slot >= 0 && op.routine->params[i] != ArgMode::In)
            binds[static_cast<size_t>(op.args[i].slot)] = args[i];
        break;
      }
    }
  }
}

// Ids start at last_detached_ + 1 and only increase; each id is also queued in detached_pending_.
int SessionImpl::DetachExpression(const std::string& select) {
  auto unit = std::make_unique<Unit>();
  unit->tr.sql = select;
  // Prepared now, so that SQLite's own complaints surface while compiling.
  unit->pool.push_back(Acquire(*unit));
  const int id = ++last_detached_;
  detached_.emplace(id, std::move(unit));
  detached_pending_.push_back(id);
  return id;
}

// Unknown ids are skipped. Each pooled statement is finalized before its unit is erased.
void SessionImpl::ForgetDetached(const std::vector<int>& ids) {
  for (int id : ids) {
    const auto it = detached_.find(id);
    if (it == detached_.end()) continue;
    for (sqlite3_stmt* s : it->second->pool) sqlite3_finalize(s);
    detached_.erase(it);
  }
}

// argv[0] holds the id and argv[1..] bind to parameters 1..argc-1. This runs inside a SQLite
// callback, so every failure is reported through sqlite3_result_error instead of a C++ exception.
// A missing id or no arguments gives ORA-00600; no row gives NULL; a step error gives the Oracle
// form of SQLite's message.
void SessionImpl::EvaluateDetached(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const auto it = argc > 0 ? detached_.find(sqlite3_value_int(argv[0])) : detached_.end();
  if (it == detached_.end())
    return sqlite3_result_error(
        ctx, "ORA-00600: internal error code, arguments: [detached expression]", -1);
  Unit& unit = *it->second;
  sqlite3_stmt* stmt = nullptr;
  try {
    stmt = Acquire(unit);
  } catch (const rtl::EDBEngineError& e) {
    return sqlite3_result_error(ctx, e.Message().c_str(), -1);
  }
  for (int i = 1; i < argc; ++i) sqlite3_bind_value(stmt, i, argv[i]);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
  } else if (rc == SQLITE_DONE) {
    sqlite3_result_null(ctx);
  } else {
    SqliteFailure failure;
    failure.code = sqlite3_extended_errcode(db);
    failure.message = sqlite3_errmsg(db);
    failure.file = file;
    sqlite3_result_error(ctx, OracleMessage(failure).c_str(), -1);
  }
  // The statement returns to the pool only after sqlite3_result_value has copied the column.
  Release(unit, stmt);
}

namespace {

// The user data registered with the function is the session pointer.
void DetachedFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  static_cast<SessionImpl*>(sqlite3_user_data(ctx))->EvaluateDetached(ctx, argc, argv);
}

}  // namespace

void RegisterDetached(sqlite3* db, SessionImpl* session) {
  // Not deterministic: what it runs may read the clock or a sequence.
  sqlite3_create_function_v2(db, "ora_detached", -1, SQLITE_UTF8, session, DetachedFunction,
                             nullptr, nullptr, nullptr);
}

void SessionImpl::ExecuteBlock(const Compiled& c, std::vector<rtl::Variant>& binds, int64_t& rows) {
  // The block is one statement: on failure its work is undone. Inside a
  // transaction it runs in a savepoint. Outside one (also after a COMMIT or
  // ROLLBACK of its own, or of a routine it calls) its first write opens an
  // immediate transaction, which the outermost block commits when it ends:
  // what it reads before takes no write lock, and the write waits for
  // another session's lock instead of failing.
  const bool savepoint = InTransaction();
  // The serial taken next lets the code tell whether a transaction ended while the block ran:
  // savepoint_stands is true only if no serial change happened and a transaction is still open.
  if (savepoint) Exec("SAVEPOINT engine_block");
  const uint64_t serial = transaction_serial_;
  const auto savepoint_stands = [&] {
    return savepoint && transaction_serial_ == serial && InTransaction();
  };
  // Undoes the block's work; without its savepoint, an open transaction
  // was opened by the block's own writes.
  const auto undo = [&] {
    if (savepoint_stands()) {
      sqlite3_exec(db, "ROLLBACK TO engine_block; RELEASE engine_block", nullptr, nullptr, nullptr);
    } else if (InTransaction()) {
      // The serial is bumped so that an enclosing block sees its own savepoint as gone.
      ++transaction_serial_;
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  };
  std::vector<std::vector<SqlValue>> frames;
  // Counts nested blocks, such as a routine that runs a block. Only when the count returns to 0
  // does the outermost block commit the transaction its writes opened.
  ++blocks_running_;
  try {
    RunOps(c.block, binds, frames, rows);
    --blocks_running_;
  } catch (...) {
    --blocks_running_;
    undo();
    throw;
  }
  if (savepoint_stands()) {
    Exec("RELEASE engine_block");
  } else if (blocks_running_ == 0) {
    try {
      // A failed commit is undone like a failed block.
      Commit();
    } catch (...) {
      undo();
      throw;
    }
  }
}

}  // namespace db::engine
