/*
 * Owning, ordered list of responses held as unique_ptr in a vector. Add and Insert reject null
 * through NaoNulo, Objects and Delete check the index, and Delete or Clear destroys the responses
 * removed.
 */
#include "tef/client/tef_respostas.h"

#include <stdexcept>
#include <utility>

namespace norvex::tef {
namespace {

std::unique_ptr<TZOZuTEFResp> NaoNulo(std::unique_ptr<TZOZuTEFResp> resp) {
  if (!resp) throw std::invalid_argument("TZOZuTEFRespostas: resposta nula");
  return resp;
}

}  // namespace

std::size_t TZOZuTEFRespostas::Add(std::unique_ptr<TZOZuTEFResp> resp) {
  itens_.push_back(NaoNulo(std::move(resp)));
  // Index of the element just appended.
  return itens_.size() - 1;
}

void TZOZuTEFRespostas::Insert(std::size_t index, std::unique_ptr<TZOZuTEFResp> resp) {
  // An index equal to Count() is accepted and appends at the end.
  if (index > itens_.size()) throw std::out_of_range("TZOZuTEFRespostas: índice fora da lista");
  itens_.insert(itens_.begin() + static_cast<std::ptrdiff_t>(index), NaoNulo(std::move(resp)));
}

// The reference stays valid only until that element is deleted or the list is cleared.
TZOZuTEFResp& TZOZuTEFRespostas::Objects(std::size_t index) const { return *itens_.at(index); }

void TZOZuTEFRespostas::Delete(std::size_t index) {
  if (index >= itens_.size()) throw std::out_of_range("TZOZuTEFRespostas: índice fora da lista");
  itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace norvex::tef
