#pragma once
// TZOZuTEFRespostas: an owning, ordered list of responses.
#include <cstddef>
#include <memory>
#include <vector>

#include "tef/client/tef_resp.h"

namespace norvex::tef {

class TZOZuTEFRespostas {
 public:
  // Takes ownership and returns the new index. A null response throws
  // std::invalid_argument; an index beyond Count() throws std::out_of_range.
  std::size_t Add(std::unique_ptr<TZOZuTEFResp> resp);
  void Insert(std::size_t index, std::unique_ptr<TZOZuTEFResp> resp);

  // Throws std::out_of_range for an index not below Count().
  TZOZuTEFResp& Objects(std::size_t index) const;
  std::size_t Count() const { return itens_.size(); }

  // Destroys the response at `index` (out of range: std::out_of_range).
  void Delete(std::size_t index);
  void Clear() { itens_.clear(); }

 private:
  std::vector<std::unique_ptr<TZOZuTEFResp>> itens_;
};

}  // namespace norvex::tef
