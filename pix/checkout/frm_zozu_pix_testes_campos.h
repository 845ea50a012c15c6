#pragma once
// Inputs that several "Testes" tools share: the charge-list filters of the
// immediate and the due-date lists, and the debtor of a new charge.
#include <string>
#include <string_view>

#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"
#include "pix/client/schemas/cob_records.h"

namespace norvex::pix {

struct CamposListaCobrancas {
  ui::TDateTimePicker* inicio;  // today
  ui::TDateTimePicker* fim;     // today
  ui::TEdit* cpfCnpj;           // masked
  ui::TComboBox* status;        // the five status member names, the first selected
  ui::TSpinEdit* pagina;        // 0, the first page
  ui::TSpinEdit* itensPagina;   // 10
  ui::TCheckBox* comLocation;   // "Com Location", unchecked
};
// The filter rows of a charge list; control names end with `sufixo`.
CamposListaCobrancas CriarCamposListaCobrancas(PaginaFerramenta& pagina, const std::string& sufixo);
TZOZuPIXStatusCobranca StatusSelecionado(const ui::TComboBox& status);

// The debtor of a new charge: nothing when the trimmed name is blank;
// otherwise the name and the CPF (fewer than 12 digits) or the CNPJ, and
// EZOZuPixException(`semDocumento`) when the document has no digits.
void PreencherDevedor(TZOZuPIXDevedor& devedor, std::string_view nome, std::string_view cpfCnpj,
                      const std::string& semDocumento);

}  // namespace norvex::pix
