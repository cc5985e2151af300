#pragma once

// The product's package routines, written in C++ and registered with the
// engine by RegisterCatalog. The pieces that have rules of their own are
// declared here so that they can be tested on their own.
#include <string>
#include <string_view>

#include "db/sqlite/routines.h"

namespace database {

// Registers every package routine of the database in the catalog.
void RegisterPackages(db::engine::Catalog& catalog);
// The routines of the payment-order windows (RegisterPackages registers them).
void RegisterPaymentOrderPackages(db::engine::Catalog& catalog);

// NORVA.PKG_ERRO.MENSAGEM_ERRO: the message a user is shown for an error
// text. Each line "ORA-20nnn: text" (an application error) becomes its text;
// each line of a known server error becomes its Portuguese message; the
// stack lines ORA-06512 are dropped; any other line stays as it is.
std::string MensagemErro(std::string_view message);

// The national-language settings NORVA.SET_NLS_PARAMETERS gives a session.
db::engine::NlsSettings ProductNlsSettings();

}  // namespace database
