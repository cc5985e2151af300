#pragma once

// The product's package routines, written in C++ and registered with the
// engine by RegisterCatalog. The routines that have rules of their own are
// declared here so that they can be tested on their own.
#include <string>
#include <string_view>

#include "engine/session.h"
#include "rtl/variant.h"

namespace database {

// Registers every package routine of the database in the catalog.
void RegisterPackages(db::engine::Catalog& catalog);
// The routines of the payment-order windows (RegisterPackages registers them).
void RegisterPaymentOrderPackages(db::engine::Catalog& catalog);

// The application error code the package routines raise their refusals with.
inline constexpr int kApplicationError = -20001;

// What NORVA.PKG_NORVA keeps per session, in SessionState::package under
// these keys: the current company (SET_EMPRESA / GET_EMPRESA; Null until
// set) and the rights flags GET_NO_INSERT / _UPDATE / _DELETE read (1 = the
// operation is refused for this session; 0 when never set).
inline constexpr const char* kEstadoEmpresa = "PKG_NORVA.EMPRESA";
inline constexpr const char* kEstadoNoInsert = "PKG_NORVA.NO_INSERT";
inline constexpr const char* kEstadoNoUpdate = "PKG_NORVA.NO_UPDATE";
inline constexpr const char* kEstadoNoDelete = "PKG_NORVA.NO_DELETE";

// The session's value under `chave`; `ausente` when it was never set.
rtl::Variant EstadoPacote(const db::engine::SessionState& estado, const char* chave,
                          rtl::Variant ausente = rtl::Variant::Null());

// NORVA.PKG_ERRO.MENSAGEM_ERRO: the message a user is shown for an error
// text. Each line "ORA-20nnn: text" (an application error) becomes its text;
// each line of a known server error becomes its Portuguese message; the
// stack lines ORA-06512 are dropped; any other line stays as it is.
std::string MensagemErro(std::string_view message);

// The national-language settings NORVA.SET_NLS_PARAMETERS gives a session.
db::engine::NlsSettings ProductNlsSettings();

}  // namespace database
