#!/usr/bin/env bash
# Sets up the machine, builds, and runs the main job: creates the embedded demo
# database, hands a session to the plug-in, and prints a sample certificate
# from two demo orders, showing the page dump.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
NORVA_QUIET=1 NORVA_TARGETS=norva-host bash scripts/build.sh build

db=build/demo.db
rm -f "$db" "$db".*
build/bin/norva-host init-db "$db" --sample
echo "== session handed to the plug-in"
build/bin/norva-host session --db "$db" --language 3 --verbose
echo "== Quindar sanitary certificate (orders 1001 and 1002)"
build/bin/norva-host print ex_impressao_certificado_sanitario_quindar --db "$db" --orders 1001,1002 \
  --today 2025-03-05
echo "== Pramos transit guide (orders 1001 and 1002)"
build/bin/norva-host print ex_impressao_guia_transito_pramos --db "$db" --orders 1001,1002 \
  --memo "Manter refrigerado." --state
echo "== Kalmora standalone transit guide (the typed rows of the standalone window)"
build/bin/norva-host print ex_impressao_guia_transito_avulso_kalmora --db "$db" --memo ABC \
  --today 2025-03-05
echo "== Wendal transit guide (orders 1003 and 1004; the company prints certificate data)"
build/bin/norva-host print ex_ImpressaoGuiaTransitoWendal --db "$db" --orders 1003,1004 --doc-type 0 \
  --memo "$(printf 'A\nB')" --today 2025-03-05
echo "== Payment orders: the list, the order editor, its items and movements (clock stopped at 2024-03-11 09:30)"
build/bin/norva-host window Ex_F_OrdemPagamento --db "$db" --script scripts/payment-orders-demo.script \
  --clock "2024-03-11 09:30:00"
build/bin/norva-host sql --db "$db" "SELECT ID_ORDEM_PAGAMENTO, CODIGO_EMPRESA, NUMERO_ORDEM_PAGAMENTO, CODIGO_BANCO, CODIGO_INDICE, VALOR, SEQUENCIAL_CONTA_CORRENTE FROM NORVA_FIN.ORDEM_PAGAMENTO ORDER BY 1"
build/bin/norva-host sql --db "$db" "SELECT ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO, ID_ORDEM_VENDA, ID_INVOICE, VALOR_VINCULADO, TIPO FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM ORDER BY 1"
build/bin/norva-host sql --db "$db" "SELECT ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO, ID_ORDEM_VENDA, ID_INVOICE, CODIGO_EMPRESA, DATA_LIQUIDACAO, VALOR_LIQUIDACAO FROM NORVA_FIN.LIQUIDACAO_TITULO ORDER BY 1"
build/bin/norva-host sql --db "$db" "SELECT ID_ORDEM_PAGAMENTO_MOVIMENTO, ID_ORDEM_PAGAMENTO, ID_ORDEM_VENDA, ID_INVOICE, CODIGO_CONTA_CONTABIL, CODIGO_HISTORICO, DATA, VALOR, TIPO FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO ORDER BY 1"
