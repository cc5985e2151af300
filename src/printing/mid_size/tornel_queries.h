#pragma once

#include <string>
#include <vector>

#include "db/query.h"
#include "host_interface/certificate_window.h"

// The item statements that the Tornel and Kalmora layouts put on the window's
// Q_Relatorio in place of the host's, and the refill of the order selection
// (key 0 of NORVA.CLAUSULA_IN) that those statements read.
//
// The statement texts are byte-exact, blanks included: the rows per invoice
// and product (one text line per item), the same with the order's
// certificate observation and the row count per invoice, and the Tornel
// guide's rows per product over every invoice (one single text line).
//
// Requires: an open connection "Data_Base" (the window's queries and the
// selection helpers run on it); nothing here starts or ends a transaction, so
// a failure leaves the rows already written. Single-threaded.
namespace printing::pagina_media {

const std::vector<std::string>& InstrucaoPorNota();
const std::vector<std::string>& InstrucaoPorNotaComObservacao();
const std::string& InstrucaoGuiaTornel();

// Clears the query's statement (which closes it), adds the lines one by one
// and opens it.
void InstalaInstrucao(db::TQuery& consulta, const std::vector<std::string>& linhas);

// Closes the query, clears its statement, adds the Tornel guide's statement
// as one text and opens it.
void RecarregaRelatorioGuiaTransitoTornel(db::TQuery& Q_Relatorio);

// Empties key 0 of the selection and writes into it, as a number, the
// SEQUENCIAL_PEDIDO of every order marked in DBGrid2 (reached through its
// bookmark on Q_Pedidos, which is put back where it stood).
void RecarregaSelecaoPedidos(host::TF_CertificadoInspecao& janela);

}  // namespace printing::pagina_media
